#pragma once

#include <QString>

class QCommandLineParser;

// The flags given on the command line. Other components read them through
// ZApp::AppInitializer::launchOptions.
class LaunchOptions {
public:
    bool force_http = false;
    bool ignore_single_instance = false;
    bool force_firmware_update = false;
    bool use_dev_updates = false;

    // Adds the four flags to the parser (the help option is the caller's).
    static void addOptions(QCommandLineParser& parser);
    // Sets every flag from whether the parser found it.
    void readFrom(const QCommandLineParser& parser);

    // One "name: true|false" line per flag, in declaration order.
    QString toString() const;
};
