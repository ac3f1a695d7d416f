/*
 * Enables the splash and hands the whole process lifetime, including the exit code, to
 * AppInitializer.
 */
#include "app/AppInitializer.h"

int main(int argc, char* argv[])
{
    ZApp::AppInitializer& initializer = ZApp::AppInitializer::instance();
    initializer.setUseSplashScreen(true);
    return initializer.init(argc, argv);
}
