/*
 * Checks the instrument emulator as seen through a pseudo-terminal: framing, fault injection and
 * reply order for the in-process InstrumentEmulator, then the standalone tqs-emulator program
 * driven by its command-line options. Each in-process test gets a fresh emulator and an open
 * PtyClient from init(), and cleanup() tears both down. The program tests start their own process
 * through startProgram(), which reads the printed pty path and opens it. Each of these tests then
 * kills the process and waits for it to end.
 */
#include "support/EmuCommands.h"
#include "support/EmuFrameDecoder.h"
#include "support/EmuSampleFrames.h"
#include "support/InstrumentEmulator.h"
#include "support/PtyClient.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

using namespace TqsTest;
using namespace TqsTest::EmuSampleFrames;

namespace {

// Upper bound for every wait on the port or the process; a read returns as soon as its bytes
// arrive, so passing tests do not pay this time.
constexpr int WAIT_MS = 3000;

} // namespace

class TestEmuPty : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function, so no emulator state, fault or request count carries from
    // one test into the next.
    void init()
    {
        m_emu = std::make_unique<InstrumentEmulator>(100);
        const QString path = m_emu->openPty();
        QVERIFY(!path.isEmpty());
        QVERIFY(m_client.open(path));
    }

    // The client side is closed before the emulator that opened the pseudo-terminal is destroyed.
    void cleanup()
    {
        m_client.close();
        m_emu.reset();
    }

    void firstDeviceIdRequestIsAnswered()
    {
        QVERIFY(m_client.write(ID_REQUEST));
        QCOMPARE(m_client.read(ID_REPLY.size(), WAIT_MS).toHex(), ID_REPLY.toHex());
        QCOMPARE(m_emu->requestCount(), 1);
        QCOMPARE(m_emu->requests().first().header.cmd, EmuCmd::GET_DEVICE_ID);
    }

    void requestInPiecesAfterNoise()
    {
        // Two stray bytes followed by only the first five bytes of the request: the frame is
        // incomplete, so within 80 ms nothing may be answered.
        QVERIFY(m_client.write(QByteArray::fromHex("0102") + ID_REQUEST.left(5)));
        QVERIFY(m_client.readAll(80).isEmpty());
        // The rest of the frame completes the request; the reply proves the decoder skipped the
        // leading stray bytes and joined the two writes.
        QVERIFY(m_client.write(ID_REQUEST.mid(5)));
        QCOMPARE(m_client.read(ID_REPLY.size(), WAIT_MS).toHex(), ID_REPLY.toHex());
    }

    void splitReplyComesInPieces()
    {
        // The fault applies to the next reply: its first 7 bytes go out, then the rest is held
        // back.
        m_emu->lock()->addFault(EmuFault::split(7, 400));
        QVERIFY(m_client.write(ID_REQUEST));
        QCOMPARE(m_client.read(7, WAIT_MS), ID_REPLY.left(7));
        // No bytes within 100 ms shows the two parts really are separated in time rather than sent
        // together.
        QVERIFY(m_client.readAll(100).isEmpty());
        QCOMPARE(m_client.read(ID_REPLY.size() - 7, WAIT_MS), ID_REPLY.mid(7));
    }

    void lateReplyWaits()
    {
        // The next reply is delayed by 250 ms, which the elapsed-time check below confirms.
        m_emu->lock()->addFault(EmuFault::late(250));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(m_client.write(ID_REQUEST));
        QCOMPARE(m_client.read(ID_REPLY.size(), WAIT_MS).toHex(), ID_REPLY.toHex());
        QVERIFY(clock.elapsed() >= 250);
    }

    void repliesKeepTheirOrder()
    {
        // Only one fault is queued, so the delay falls on a reply while the second request is
        // already waiting; the second reply must still not overtake the first.
        m_emu->lock()->addFault(EmuFault::late(200));
        QVERIFY(m_client.write(ID_REQUEST + ID_REQUEST_2));
        const QByteArray both = m_client.read(2 * ID_REPLY.size(), WAIT_MS);
        QCOMPARE(both.left(ID_REPLY.size()).toHex(), ID_REPLY.toHex());
        QCOMPARE(both.at(ID_REPLY.size() + 3), char(2)); // the second reply echoes frame index 2
    }

    void withheldReplyThenNormal()
    {
        // The next request is recorded but gets no answer; the following one is answered normally.
        m_emu->lock()->addFault(EmuFault::noReply());
        QVERIFY(m_client.write(ID_REQUEST));
        QVERIFY(m_client.readAll(300).isEmpty());
        QVERIFY(m_client.write(ID_REQUEST));
        QCOMPARE(m_client.read(ID_REPLY.size(), WAIT_MS).toHex(), ID_REPLY.toHex());
        // Both requests count, including the one whose reply was withheld.
        QCOMPARE(m_emu->requestCount(), 2);
    }

    void portCanBeReopened()
    {
        // The pseudo-terminal path stays valid after the client closes, so a second open of the
        // same path works.
        m_client.close();
        QVERIFY(m_client.open(m_emu->ptyPath()));
        QVERIFY(m_client.write(ID_REQUEST));
        QCOMPARE(m_client.read(ID_REPLY.size(), WAIT_MS).toHex(), ID_REPLY.toHex());
    }

    void injectedBytesArrive()
    {
        // Injected bytes reach the client raw, with no framing added.
        m_emu->injectPty(QByteArray::fromHex("00aa55"));
        QCOMPARE(m_client.read(3, WAIT_MS), QByteArray::fromHex("00aa55"));
    }

    void programServesPty()
    {
        QProcess program;
        PtyClient client;
        // The three ids are given as decimal numbers; the largest is the full unsigned 32-bit
        // range.
        startProgram(program, client,
                     {QStringLiteral("--type"), QStringLiteral("107"), QStringLiteral("--id"),
                      QStringLiteral("7,8,4294967295"), QStringLiteral("--fw"), QStringLiteral("1.0.0")});
        // A failed QVERIFY inside startProgram returns only from that helper, so the test has to
        // stop here itself.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(client.write(ID_REQUEST));
        // The reply must be complete at 29 bytes before its fields at fixed offsets are compared.
        const QByteArray reply = client.read(29, WAIT_MS);
        QCOMPARE(reply.size(), 29);
        QCOMPARE(reply.mid(5, 2), QByteArray::fromHex("6b00")); // type 107
        // The three ids come back as little-endian 32-bit words, in the order they were given: 7,
        // 8 and then 4294967295 as ffffffff.
        QCOMPARE(reply.mid(13, 12), QByteArray::fromHex("0700000008000000ffffffff"));
        // startProgram already consumed the "pty:" line, so the next line on standard output is
        // the program's log of the request it received.
        QTRY_VERIFY_WITH_TIMEOUT(program.canReadLine(), WAIT_MS);
        QCOMPARE(QString::fromLocal8Bit(program.readLine()).trimmed(),
                 QStringLiteral("<< 0xd008 arg 0 len 0 index 0"));

        client.close();
        // The process runs until stopped; waitForFinished makes sure it has ended before the
        // QProcess goes out of scope.
        program.kill();
        QVERIFY(program.waitForFinished(WAIT_MS));
    }

    // "--type 8" alone serves a reflectometer with a firmware its type accepts and answers its sweep.
    void programServesReflectometer()
    {
        QProcess program;
        PtyClient client;
        startProgram(program, client, {QStringLiteral("--type"), QStringLiteral("8")});
        if (QTest::currentTestFailed())
            return;
        EmuHeader header;
        header.cmd = EmuCmd::GET_FIRMWARE_VERSION;
        // The request names type 0xFFFF, yet the reply below carries type 8, so the reply type
        // comes from the program, not from the request.
        header.fullType = 0xFFFF;
        QVERIFY(client.write(EmuCodec::buildFrame(header, {})));
        const QByteArray firmware = client.read(EmuCodec::HEAD_SIZE + 12 + EmuCodec::CRC_SIZE, WAIT_MS);
        QCOMPARE(firmware.mid(5, 2), QByteArray::fromHex("0800")); // type 8
        QCOMPARE(firmware.mid(13, 12), QByteArray::fromHex("020000000200000000000000"));

        header.cmd = EmuCmd::GET_SCAN_DATA;
        header.frameIndex = 1;
        // First byte 00 and point count 01, followed by the single frequency as a 64-bit value.
        QByteArray scan = QByteArray::fromHex("0001");
        EmuCodec::appendU64(scan, 1000000000);
        QVERIFY(client.write(EmuCodec::buildFrame(header, scan)));
        // One point: an 8-byte head of count and unused value, then one 8-byte complex reading.
        const QByteArray reply = client.read(EmuCodec::HEAD_SIZE + 16 + EmuCodec::CRC_SIZE, WAIT_MS);
        QCOMPARE(reply.mid(1, 2), QByteArray::fromHex("00da"));
        QCOMPARE(reply.mid(13, 8), QByteArray::fromHex("0000803f00000000")); // one point, unused 0

        client.close();
        program.kill();
        QVERIFY(program.waitForFinished(WAIT_MS));
    }

    // "--reply-delay 200 --stray-after 2 --stray-on d008": every reply waits, and the second ID reply (the
    // firmware-version reply between does not count) comes after a firmware-version reply carrying its
    // frame index.
    void programPlaysSlowAndStray()
    {
        QProcess program;
        PtyClient client;
        startProgram(program, client,
                     {QStringLiteral("--reply-delay"), QStringLiteral("200"), QStringLiteral("--stray-after"),
                      QStringLiteral("2"), QStringLiteral("--stray-on"), QStringLiteral("d008")});
        if (QTest::currentTestFailed())
            return;
        // A firmware-version reply carries a 12-byte payload between header and checksum.
        const int firmwareSize = EmuCodec::HEAD_SIZE + 12 + EmuCodec::CRC_SIZE;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(client.write(ID_REQUEST));
        QCOMPARE(client.read(ID_REPLY.size(), WAIT_MS).toHex(), ID_REPLY.toHex());
        QVERIFY(clock.elapsed() >= 200);

        EmuHeader header;
        header.cmd = EmuCmd::GET_FIRMWARE_VERSION;
        header.fullType = 0xFFFF;
        QVERIFY(client.write(EmuCodec::buildFrame(header, {})));
        QCOMPARE(client.read(firmwareSize, WAIT_MS).mid(1, 2), QByteArray::fromHex("02d0"));

        clock.restart();
        QVERIFY(client.write(ID_REQUEST_2));
        // The stray firmware reply and the ID reply are read as one stream and split by the
        // decoder below.
        const QByteArray both = client.read(firmwareSize + ID_REPLY.size(), WAIT_MS);
        QVERIFY(clock.elapsed() >= 200);
        // Decoding the stream proves the stray frame is a complete frame with a valid checksum,
        // not loose bytes.
        EmuFrameDecoder decoder;
        decoder.feed(both);
        EmuFrame frame;
        QVERIFY(decoder.next(frame));
        QVERIFY(frame.crcValid);
        QCOMPARE(frame.header.cmd, EmuCmd::GET_FIRMWARE_VERSION);
        QCOMPARE(frame.header.frameIndex, quint16(2));
        QVERIFY(decoder.next(frame));
        QCOMPARE(frame.header.cmd, EmuCmd::GET_DEVICE_ID);
        QCOMPARE(frame.header.frameIndex, quint16(2));
        // Nothing follows the two frames: the stray reply is added once, not repeated.
        QVERIFY(client.readAll(300).isEmpty());

        client.close();
        program.kill();
        QVERIFY(program.waitForFinished(WAIT_MS));
    }

    // "--late-after 2 --late-by 400 --late-on d002 --noise-every 2 --noise-on d008": the second firmware
    // reply leaves 400 ms late, and the second ID reply comes in one piece behind line noise: a start byte
    // and a firmware-version header whose check word fails.
    void programPlaysLateAndNoise()
    {
        QProcess program;
        PtyClient client;
        startProgram(program, client,
                     {QStringLiteral("--late-after"), QStringLiteral("2"), QStringLiteral("--late-by"),
                      QStringLiteral("400"), QStringLiteral("--late-on"), QStringLiteral("d002"),
                      QStringLiteral("--noise-every"), QStringLiteral("2"), QStringLiteral("--noise-on"),
                      QStringLiteral("d008")});
        if (QTest::currentTestFailed())
            return;
        QVERIFY(client.write(ID_REQUEST));
        QCOMPARE(client.read(ID_REPLY.size(), WAIT_MS).toHex(), ID_REPLY.toHex());
        QVERIFY(client.write(ID_REQUEST_2));
        // The noise takes exactly HEAD_SIZE bytes ahead of the real reply, so the whole read is
        // that much longer than one ID reply.
        const QByteArray noisy = client.read(EmuCodec::HEAD_SIZE + ID_REPLY.size(), WAIT_MS);
        QCOMPARE(noisy.size(), EmuCodec::HEAD_SIZE + ID_REPLY.size());
        QCOMPARE(noisy.at(0), char(0xAA));
        const EmuHeader noise = EmuCodec::parseHeader(noisy.constData() + 1);
        QCOMPARE(noise.cmd, EmuCmd::GET_FIRMWARE_VERSION);
        QVERIFY(!EmuCodec::isHeaderCheckValid(noise));
        // The real reply starts right after the noise, so decoding from offset HEAD_SIZE must give
        // a complete ID frame.
        const EmuFrame frame = EmuFrameDecoder::firstIn(noisy.mid(EmuCodec::HEAD_SIZE));
        QVERIFY(frame.crcValid);
        QCOMPARE(frame.header.cmd, EmuCmd::GET_DEVICE_ID);
        QCOMPARE(frame.header.frameIndex, quint16(2));

        const int firmwareSize = EmuCodec::HEAD_SIZE + 12 + EmuCodec::CRC_SIZE;
        EmuHeader header;
        header.cmd = EmuCmd::GET_FIRMWARE_VERSION;
        header.fullType = 0xFFFF;
        // The ID requests above do not count toward --late-on d002: the first firmware reply here
        // is on time and only the second is held back 400 ms.
        for (const bool late : {false, true}) {
            QElapsedTimer clock;
            clock.start();
            QVERIFY(client.write(EmuCodec::buildFrame(header, {})));
            QCOMPARE(client.read(firmwareSize, WAIT_MS).mid(1, 2), QByteArray::fromHex("02d0"));
            QVERIFY2(late ? clock.elapsed() >= 400 : clock.elapsed() < 400,
                     qPrintable(QString::number(clock.elapsed())));
        }
        // The late reply is not followed by any copy or extra bytes.
        QVERIFY(client.readAll(300).isEmpty());

        client.close();
        program.kill();
        QVERIFY(program.waitForFinished(WAIT_MS));
    }

    // Each row is a set of options the program must reject: missing partner options, counts of
    // zero, negative or non-numeric values, or a short id list.
    void programRefusesBadArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("short id") << QStringList{"--id", "1,2"};
        QTest::newRow("negative delay") << QStringList{"--reply-delay", "-5"};
        QTest::newRow("delay not a number") << QStringList{"--reply-delay", "slow"};
        QTest::newRow("stray before the first reply") << QStringList{"--stray-after", "0"};
        QTest::newRow("stray command not hex") << QStringList{"--stray-after", "1", "--stray-on", "sweep"};
        QTest::newRow("stray command without a count") << QStringList{"--stray-on", "da00"};
        QTest::newRow("late without its delay") << QStringList{"--late-after", "3"};
        QTest::newRow("late delay without its place") << QStringList{"--late-by", "500"};
        QTest::newRow("late before the first reply") << QStringList{"--late-after", "0", "--late-by", "500"};
        QTest::newRow("noise every 0th reply") << QStringList{"--noise-every", "0"};
        QTest::newRow("noise command without a count") << QStringList{"--noise-on", "da00"};
    }

    void programRefusesBadArguments()
    {
        QFETCH(QStringList, arguments);
        QProcess program;
        program.start(QStringLiteral(TQS_BINARY_DIR "/tests/tqs-emulator"),
                      QStringList{QStringLiteral("--pty")} + arguments);
        QVERIFY(program.waitForFinished(WAIT_MS));
        // Exit code 2 is the refusal expected for each row, not just any failure.
        QCOMPARE(program.exitCode(), 2);
    }

private:
    // Starts tqs-emulator on a pseudo-terminal with the arguments and opens the path it prints.
    static void startProgram(QProcess& program, PtyClient& client, const QStringList& arguments)
    {
        // Same binary and --pty option as in programRefusesBadArguments; the extra arguments
        // follow --pty.
        program.start(QStringLiteral(TQS_BINARY_DIR "/tests/tqs-emulator"),
                      QStringList{QStringLiteral("--pty")} + arguments);
        QVERIFY(program.waitForStarted(WAIT_MS));
        QTRY_VERIFY_WITH_TIMEOUT(program.canReadLine(), WAIT_MS);
        const QString line = QString::fromLocal8Bit(program.readLine()).trimmed();
        QVERIFY2(line.startsWith(QLatin1String("pty: /dev/")), qPrintable(line));
        // mid(5) drops the five characters "pty: " and leaves the device path, e.g. "pty:
        // /dev/pts/3" becomes "/dev/pts/3".
        QVERIFY(client.open(line.mid(5)));
    }

    std::unique_ptr<InstrumentEmulator> m_emu;
    PtyClient m_client;
};

QTEST_GUILESS_MAIN(TestEmuPty)
#include "tst_emu_pty.moc"
