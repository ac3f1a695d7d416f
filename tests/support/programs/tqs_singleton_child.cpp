// Shows the order in which singletons go away at process exit: each destructor prints its name on
// a line of its own, after main() has printed "main done".
//
//   tqs_singleton_child
//
// First is used first; Second's constructor uses Third, so Third is complete before Second.
#include "core/common/TSingleton.h"

#include <cstdio>

namespace {

void say(const char* text)
{
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

class First : public ZCore::TSingleton<First> {
    friend class ZCore::TSingleton<First>;

public:
    ~First() override { say("First"); }
};

class Third : public ZCore::TSingleton<Third> {
    friend class ZCore::TSingleton<Third>;

public:
    ~Third() override { say("Third"); }
};

class Second : public ZCore::TSingleton<Second> {
    friend class ZCore::TSingleton<Second>;

public:
    ~Second() override { say("Second"); }

private:
    Second() { Third::instance(); }
};

} // namespace

int main()
{
    First::instance();
    Second::instance();
    Third::instance();
    say("main done");
    return 0;
}
