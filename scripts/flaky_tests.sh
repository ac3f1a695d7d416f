#!/usr/bin/env bash
# Lists the tests that failed and then passed on a retry, from the output of
# `ctest --repeat until-pass:N` (file given, or standard input).
set -euo pipefail

flaky=$(awk '
    # "1/3 Test  #7: name ....***Failed  0.1 sec", "    Test #7: name ....   Passed  0.1 sec"
    match($0, /Test +#[0-9]+: [^ ]+ /) {
        name = substr($0, RSTART, RLENGTH - 1)
        sub(/Test +#[0-9]+: /, "", name)
        if ($0 ~ /\.\.\. *Passed/ || $0 ~ / Passed +[0-9.]+ sec/) {
            if (failed[name] && !(name in listed)) {
                listed[name] = 1
                order[++n] = name
            }
        } else if ($0 ~ /\*\*\*|Not Run/) {
            failed[name] = 1
        }
    }
    END { for (i = 1; i <= n; ++i) print order[i] }
' "${1:-/dev/stdin}")

bar='################################################################################'
echo
echo "$bar"
if [ -n "$flaky" ]; then
    echo "##  FLAKY TESTS: these failed, then passed when run again. Fix them:"
    echo "$bar"
    sed 's/^/##    /' <<<"$flaky"
else
    echo "##  FLAKY TESTS: none (no test needed a second run)"
fi
echo "$bar"
