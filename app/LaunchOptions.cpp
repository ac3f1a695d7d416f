/*
 * Declares four boolean command-line flags, copies whether each one was given into LaunchOptions,
 * and formats them for the log.
 */
#include "app/LaunchOptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <QVariant>

namespace {

// Each name both registers its option and looks it up, so registration and reading cannot
// disagree. On the command line each flag is given as --name.
const QString FORCE_HTTP = QStringLiteral("force_http");
const QString IGNORE_SINGLE_INSTANCE = QStringLiteral("ignore_single_instance");
const QString FORCE_FIRMWARE_UPDATE = QStringLiteral("force_firmware_update");
const QString USE_DEV_UPDATES = QStringLiteral("use_dev_updates");

QString line(const QString& name, bool value)
{
    // QVariant turns a bool into "true" or "false". For example, line("force_http", false) gives
    // "force_http: false".
    return name + QStringLiteral(": ") + QVariant(value).toString();
}

} // namespace

void LaunchOptions::addOptions(QCommandLineParser& parser)
{
    parser.addOption(QCommandLineOption(
        FORCE_HTTP,
        QStringLiteral("Forces app to use HTTP instead of HTTPS during communications with server.")));
    parser.addOption(QCommandLineOption(
        IGNORE_SINGLE_INSTANCE,
        QStringLiteral(
            "Ignores single instance restriction (lock file is ignored), disables local server used "
            "for communication between instances.")));
    parser.addOption(QCommandLineOption(
        FORCE_FIRMWARE_UPDATE,
        QStringLiteral(
            "Ignores firmware version check of any connected device against an actual one from server.")));
    parser.addOption(QCommandLineOption(USE_DEV_UPDATES,
                                        QStringLiteral("Sets app updater's channel to dev (pre-releases)")));
}

// Every field is overwritten, so any flag that is absent is reset to false.
void LaunchOptions::readFrom(const QCommandLineParser& parser)
{
    force_http = parser.isSet(FORCE_HTTP);
    ignore_single_instance = parser.isSet(IGNORE_SINGLE_INSTANCE);
    force_firmware_update = parser.isSet(FORCE_FIRMWARE_UPDATE);
    use_dev_updates = parser.isSet(USE_DEV_UPDATES);
}

QString LaunchOptions::toString() const
{
    // The order here fixes the order of the lines in the log.
    return QStringList{line(FORCE_HTTP, force_http), line(IGNORE_SINGLE_INSTANCE, ignore_single_instance),
                       line(FORCE_FIRMWARE_UPDATE, force_firmware_update),
                       line(USE_DEV_UPDATES, use_dev_updates)}
        .join(QLatin1Char('\n'));
}
