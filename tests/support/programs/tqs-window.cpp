// The application as app/main.cpp starts it, but listing the pseudo-terminals named on the command line
// as instrument ports, for trying the window by hand against tqs-emulator:
//   tqs-emulator --pty --type 100            -> pty: /dev/pts/7
//   tqs-window --port /dev/pts/7 --ignore_single_instance
// "--port PATH" (or "--port=PATH") repeats; every other argument goes to the application unchanged.

#include "app/AppInitializer.h"
#include "support/LauncherPorts.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    QStringList paths;
    if (!TqsTest::LauncherPorts::take(argc, argv, paths)) {
        std::fputs("tqs-window: --port needs the path of a pseudo-terminal\n", stderr);
        return 2;
    }
    TqsTest::LauncherPorts::install(paths);

    ZApp::AppInitializer& initializer = ZApp::AppInitializer::instance();
    initializer.setUseSplashScreen(true);
    return initializer.init(argc, argv);
}
