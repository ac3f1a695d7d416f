// Instrument emulator for trying the application by hand and for tests that need a separate process.
//   tqs-emulator --pty --type 100 --fw 1.2.3 --id 1,2,3
// prints the path to open ("pty: /dev/pts/N") and then one line per decoded request.

#include "support/InstrumentEmulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

using namespace TqsTest;

namespace {

bool parseTriple(const QString& text, QChar separator, std::array<qint64, 3>& out)
{
    const QStringList parts = text.split(separator);
    if (parts.size() != 3)
        return false;
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        out[size_t(i)] = parts[i].trimmed().toLongLong(&ok);
        if (!ok)
            return false;
    }
    return true;
}

void printLine(const QString& line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tqs-emulator"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Emulated instrument on a pseudo-terminal or an HTTP bridge."));
    parser.addHelpOption();
    const QCommandLineOption pty(QStringLiteral("pty"), QStringLiteral("Serve on a new pseudo-terminal."));
    const QCommandLineOption type(QStringLiteral("type"), QStringLiteral("Device type code."),
                                  QStringLiteral("code"), QStringLiteral("100"));
    const QCommandLineOption fw(QStringLiteral("fw"), QStringLiteral("Firmware version."),
                                QStringLiteral("a.b.c"), QStringLiteral("1.2.3"));
    const QCommandLineOption id(QStringLiteral("id"), QStringLiteral("Device ID words."),
                                QStringLiteral("a,b,c"), QStringLiteral("1,2,3"));
    const QCommandLineOption bootLoader(QStringLiteral("bootloader"),
                                        QStringLiteral("Start in boot-loader state."));
    const QCommandLineOption options(QStringLiteral("options"), QStringLiteral("Options text."),
                                     QStringLiteral("text"));
    parser.addOptions({pty, type, fw, id, bootLoader, options});
    parser.process(app);

    std::array<qint64, 3> idWords{};
    std::array<qint64, 3> version{};
    bool typeOk = false;
    const uint typeCode = parser.value(type).toUInt(&typeOk);
    if (!typeOk || typeCode > 0x0FFF || !parseTriple(parser.value(id), QLatin1Char(','), idWords) ||
        !parseTriple(parser.value(fw), QLatin1Char('.'), version)) {
        std::fputs("tqs-emulator: bad --type, --id or --fw\n", stderr);
        return 2;
    }
    if (!parser.isSet(pty)) {
        std::fputs("tqs-emulator: choose an endpoint (--pty)\n", stderr);
        return 2;
    }

    InstrumentEmulator emulator{quint16(typeCode)};
    {
        auto engine = emulator.lock();
        engine->setIdWords(quint32(idWords[0]), quint32(idWords[1]), quint32(idWords[2]));
        engine->setFirmware(qint32(version[0]), qint32(version[1]), qint32(version[2]));
        engine->setBootLoader(parser.isSet(bootLoader));
        if (parser.isSet(options))
            engine->setOptions(parser.value(options));
        engine->setObserver([](const EmuRequestRecord& request) { printLine(request.describe()); });
    }

    const QString path = emulator.openPty();
    if (path.isEmpty()) {
        std::fputs("tqs-emulator: cannot open a pseudo-terminal\n", stderr);
        return 1;
    }
    printLine(QStringLiteral("pty: ") + path);

    // Runs until it is killed.
    return app.exec();
}
