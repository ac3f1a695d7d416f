#!/usr/bin/env python3
"""Adds or replaces translation IDs in both catalogue files, keeping them sorted by ID.

Usage: scripts/tr_add.py ID ENGLISH RUSSIAN [ID ENGLISH RUSSIAN ...]
"""
import re
import sys
from pathlib import Path
from xml.sax.saxutils import escape

ROOT = Path(__file__).resolve().parent.parent / "resources" / "translations"
FILES = {"en": ROOT / "quillon_en.ts", "ru": ROOT / "quillon_ru.ts"}
MESSAGE = re.compile(r'    <message id="([^"]+)">\n.*?    </message>\n', re.S)


def render(msg_id, source, translation):
    return (f'    <message id="{msg_id}">\n'
            f'        <source>{escape(source)}</source>\n'
            f'        <translation>{escape(translation)}</translation>\n'
            f'    </message>\n')


def main(argv):
    if len(argv) == 0 or len(argv) % 3 != 0:
        sys.exit(__doc__)
    entries = [argv[i:i + 3] for i in range(0, len(argv), 3)]
    for lang, path in FILES.items():
        text = path.read_text(encoding="utf-8")
        messages = {m.group(1): m.group(0) for m in MESSAGE.finditer(text)}
        first = MESSAGE.search(text)
        head = text[:first.start()] if first else text[:text.index("</context>")]
        tail = text[text.index("</context>"):]
        for msg_id, english, russian in entries:
            messages[msg_id] = render(msg_id, english, english if lang == "en" else russian)
        body = "".join(messages[k] for k in sorted(messages))
        path.write_text(head + body + tail, encoding="utf-8")


if __name__ == "__main__":
    main(sys.argv[1:])
