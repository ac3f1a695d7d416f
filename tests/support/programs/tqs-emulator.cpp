// Instrument emulator for trying the application by hand and for tests that need a separate process.
//   tqs-emulator --pty --type 100 --fw 1.2.3 --id 1,2,3
//   tqs-emulator --pty --type 8            (a reflectometer; without --fw a version its type accepts)
//   tqs-emulator --pty --type 104          (a spectrum analyzer)
//   tqs-emulator --http 127.0.0.1:18080 --body chunked --encoding json
//   tqs-emulator --pty --reply-delay 300   (a slow instrument: every reply 300 ms after its request)
//   tqs-emulator --pty --stray-after 5     (a firmware-version reply right before the 5th reply)
//   tqs-emulator --pty --stray-after 3 --stray-on da00   (... before the reply to the 3rd 0xDA00 request)
//   tqs-emulator --pty --late-after 3 --late-by 15200 --late-on da00   (the 3rd sweep reply 15.2 s late)
//   tqs-emulator --pty --noise-every 4 --noise-on da00   (line noise with a start byte before every 4th)
// prints the path to open ("pty: /dev/pts/N") or the bridge's address ("http: 127.0.0.1:18080"), then one
// line per decoded request.

#include "support/InstrumentEmulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHash>
#include <cstdio>

using namespace TqsTest;

namespace {

// A command code in hex, with or without "0x".
bool parseCommand(QString text, quint16& out)
{
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        text.remove(0, 2);
    bool ok = false;
    const uint code = text.toUInt(&ok, 16);
    out = quint16(code);
    return ok && code != 0 && code <= 0xFFFF;
}

// A count or a time from the command line: a whole number of at least `least`.
bool parseAtLeast(const QString& text, int least, int& out)
{
    bool ok = false;
    out = text.toInt(&ok);
    return ok && out >= least;
}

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

// A knob's count option: the n-th (or every n-th) reply it acts on.
QCommandLineOption countOption(const char* name, const char* description)
{
    return QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(description),
                              QStringLiteral("n"));
}

// The option that makes the knob --counter count the replies to one command only.
QCommandLineOption countedOn(const char* name, const char* counter)
{
    return QCommandLineOption(
        QString::fromLatin1(name),
        QStringLiteral("--%1 counts the replies to this command only.").arg(QLatin1String(counter)),
        QStringLiteral("hex"));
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
    const QCommandLineOption fw(QStringLiteral("fw"),
                                QStringLiteral("Firmware version (default: one the device type accepts)."),
                                QStringLiteral("a.b.c"));
    const QCommandLineOption id(QStringLiteral("id"), QStringLiteral("Device ID words."),
                                QStringLiteral("a,b,c"), QStringLiteral("1,2,3"));
    const QCommandLineOption bootLoader(QStringLiteral("bootloader"),
                                        QStringLiteral("Start in boot-loader state."));
    const QCommandLineOption options(QStringLiteral("options"), QStringLiteral("Options text."),
                                     QStringLiteral("text"));
    const QCommandLineOption http(QStringLiteral("http"), QStringLiteral("Serve an HTTP bridge."),
                                  QStringLiteral("host:port"));
    const QCommandLineOption body(QStringLiteral("body"),
                                  QStringLiteral("HTTP answer bodies: length, chunked or close."),
                                  QStringLiteral("mode"), QStringLiteral("length"));
    const QCommandLineOption encoding(
        QStringLiteral("encoding"),
        QStringLiteral("HTTP answer encoding: raw, json, form-base64 or form-hex."), QStringLiteral("form"),
        QStringLiteral("raw"));
    const QCommandLineOption replyDelay(QStringLiteral("reply-delay"),
                                        QStringLiteral("Every reply leaves this long after its request."),
                                        QStringLiteral("ms"));
    const QCommandLineOption strayAfter = countOption(
        "stray-after", "Right before the n-th reply (keep-alives get none), send one firmware-version "
                       "reply (a device-type reply when that request asks for the firmware version).");
    const QCommandLineOption strayOn = countedOn("stray-on", "stray-after");
    const QCommandLineOption lateAfter = countOption(
        "late-after", "The n-th reply (keep-alives get none) leaves --late-by ms later than the others.");
    const QCommandLineOption lateBy(QStringLiteral("late-by"),
                                    QStringLiteral("How much later the --late-after reply leaves."),
                                    QStringLiteral("ms"));
    const QCommandLineOption lateOn = countedOn("late-on", "late-after");
    const QCommandLineOption noiseEvery = countOption(
        "noise-every", "Line noise (a start byte and a header that fails its check) goes out in one piece "
                       "with every n-th reply, right before it.");
    const QCommandLineOption noiseOn = countedOn("noise-on", "noise-every");
    parser.addOptions({pty, http, type, fw, id, bootLoader, options, body, encoding, replyDelay, strayAfter,
                       strayOn, lateAfter, lateBy, lateOn, noiseEvery, noiseOn});
    parser.process(app);

    std::array<qint64, 3> idWords{};
    std::array<qint64, 3> version{};
    bool typeOk = false;
    const uint typeCode = parser.value(type).toUInt(&typeOk);
    if (!typeOk || typeCode > 0x0FFF || !parseTriple(parser.value(id), QLatin1Char(','), idWords) ||
        (parser.isSet(fw) && !parseTriple(parser.value(fw), QLatin1Char('.'), version))) {
        std::fputs("tqs-emulator: bad --type, --id or --fw\n", stderr);
        return 2;
    }
    // A knob counted on one command: its count (at least 1) and, when given, that command.
    struct CountedKnob {
        const QCommandLineOption& count;
        const QCommandLineOption& on;
        int n = 0;
        quint16 cmd = 0;
    };
    CountedKnob stray{strayAfter, strayOn};
    CountedKnob late{lateAfter, lateOn};
    CountedKnob noise{noiseEvery, noiseOn};
    bool knobsOk = true;
    for (CountedKnob* knob : {&stray, &late, &noise}) {
        if (parser.isSet(knob->count))
            knobsOk = knobsOk && parseAtLeast(parser.value(knob->count), 1, knob->n);
        if (parser.isSet(knob->on))
            knobsOk = knobsOk && parser.isSet(knob->count) && parseCommand(parser.value(knob->on), knob->cmd);
    }
    int delayMs = 0;
    int lateByMs = 0;
    if (parser.isSet(replyDelay))
        knobsOk = knobsOk && parseAtLeast(parser.value(replyDelay), 0, delayMs);
    // A late reply needs both its place and its delay.
    knobsOk = knobsOk && parser.isSet(lateAfter) == parser.isSet(lateBy);
    if (parser.isSet(lateBy))
        knobsOk = knobsOk && parseAtLeast(parser.value(lateBy), 1, lateByMs);
    if (!knobsOk) {
        std::fputs(
            "tqs-emulator: bad --reply-delay, --stray-after/--stray-on, --late-after/--late-by/--late-on "
            "or --noise-every/--noise-on\n",
            stderr);
        return 2;
    }
    if (!parser.isSet(pty) && !parser.isSet(http)) {
        std::fputs("tqs-emulator: choose an endpoint (--pty, --http)\n", stderr);
        return 2;
    }
    const QHash<QString, HttpBodyMode> bodyModes{{QStringLiteral("length"), HttpBodyMode::ContentLength},
                                                 {QStringLiteral("chunked"), HttpBodyMode::Chunked},
                                                 {QStringLiteral("close"), HttpBodyMode::CloseDelimited}};
    const QHash<QString, BridgeEncoding> encodings{
        {QStringLiteral("raw"), BridgeEncoding::Raw},
        {QStringLiteral("json"), BridgeEncoding::JsonBase64},
        {QStringLiteral("form-base64"), BridgeEncoding::FormBase64Url},
        {QStringLiteral("form-hex"), BridgeEncoding::FormHex}};
    const QString where = parser.value(http);
    const int colon = where.lastIndexOf(QLatin1Char(':'));
    bool portOk = false;
    const uint port = where.mid(colon + 1).toUInt(&portOk);
    const QHostAddress host(where.left(colon));
    if (!bodyModes.contains(parser.value(body)) || !encodings.contains(parser.value(encoding)) ||
        (parser.isSet(http) && (colon <= 0 || !portOk || port > 65535 || host.isNull()))) {
        std::fputs("tqs-emulator: bad --http, --body or --encoding\n", stderr);
        return 2;
    }

    InstrumentEmulator emulator{quint16(typeCode)};
    {
        auto engine = emulator.lock();
        engine->setIdWords(quint32(idWords[0]), quint32(idWords[1]), quint32(idWords[2]));
        if (parser.isSet(fw))
            engine->setFirmware(qint32(version[0]), qint32(version[1]), qint32(version[2]));
        engine->setBootLoader(parser.isSet(bootLoader));
        if (parser.isSet(options))
            engine->setOptions(parser.value(options));
        if (delayMs > 0)
            engine->addFault(EmuFault::late(delayMs).repeat(-1));
        if (stray.n > 0)
            engine->addFault(EmuFault::stray().forCommand(stray.cmd).everyNth(stray.n));
        if (late.n > 0)
            engine->addFault(EmuFault::late(lateByMs).forCommand(late.cmd).everyNth(late.n));
        if (noise.n > 0)
            engine->addFault(EmuFault::noise().forCommand(noise.cmd).everyNth(noise.n).repeat(-1));
        engine->setObserver([](const EmuFrame& request) { printLine(EmuCodec::describeRequest(request)); });
    }

    if (parser.isSet(pty)) {
        const QString path = emulator.openPty();
        if (path.isEmpty()) {
            std::fputs("tqs-emulator: cannot open a pseudo-terminal\n", stderr);
            return 1;
        }
        printLine(QStringLiteral("pty: ") + path);
    }
    if (parser.isSet(http)) {
        if (!emulator.startHttp(host, quint16(port))) {
            std::fputs("tqs-emulator: cannot listen for HTTP\n", stderr);
            return 1;
        }
        emulator.setHttpBodyMode(bodyModes.value(parser.value(body)));
        emulator.setHttpEncoding(encodings.value(parser.value(encoding)));
        printLine(QStringLiteral("http: ") + emulator.httpAddress());
    }

    // Runs until it is killed.
    return app.exec();
}
