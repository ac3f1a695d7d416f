/*
 * Qt Test cases for the ZCore::Utility helpers: step and line logging, a CRC-32 table and
 * checksum, hash checks over byte arrays and IO devices, a system-information report and
 * QDataStream settings. A fresh log capture is made before every test function and data row and
 * dropped after it, so each comparison of captured lines or texts sees only what that row
 * produced. Data-driven cases carry message types and hash algorithms as int so they fit a QTest
 * column, and cast them back before each call.
 */
#include "core/common/Utility.h"

#include "support/LogCapture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTest>
#include <optional>
#include <zlib.h>

namespace {

// Lowercase hex digest that the sha256 rows expect checkHash to accept for the data "abc"; its
// upper-cased and newline-suffixed copies serve as near misses.
const QByteArray SHA256_ABC = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

} // namespace

class TestUtility : public QObject {
    Q_OBJECT

    std::optional<LogCapture> _log;

private slots:
    // Qt Test calls init before each test function and each data row, so emplace replaces any
    // earlier capture with an empty one.
    void init() { _log.emplace(); }
    // Ending the capture after each row keeps one row's messages out of the next row's comparison.
    void cleanup() { _log.reset(); }

    void logStep_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("line");
        // The step name is followed by two dots, and the message type shows as a lowercase prefix
        // with a colon.
        QTest::newRow("debug") << int(QtDebugMsg) << "debug: Tag >> Ns::Class::step..";
        QTest::newRow("info") << int(QtInfoMsg) << "info: Tag >> Ns::Class::step..";
        QTest::newRow("warning") << int(QtWarningMsg) << "warning: Tag >> Ns::Class::step..";
    }

    void logStep()
    {
        QFETCH(int, type);
        QFETCH(QString, line);
        ZCore::Utility::logStep(QStringLiteral("Tag"), "Ns::Class::step", QtMsgType(type));
        QCOMPARE(_log->lines(), QStringList{line});
    }

    void logLine_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("line");
        QTest::newRow("debug") << int(QtDebugMsg) << "debug: Tag >> text";
        QTest::newRow("info") << int(QtInfoMsg) << "info: Tag >> text";
        QTest::newRow("warning") << int(QtWarningMsg) << "warning: Tag >> text";
        QTest::newRow("critical") << int(QtCriticalMsg) << "critical: Tag >> text";
        // A fatal type is logged at critical level instead, so the call does not abort the test
        // process as a fatal message would.
        QTest::newRow("fatal is not raised") << int(QtFatalMsg) << "critical: Tag >> text";
    }

    void logLine()
    {
        QFETCH(int, type);
        QFETCH(QString, line);
        ZCore::Utility::logLine(QStringLiteral("Tag"), QtMsgType(type), QStringLiteral(">> text"));
        QCOMPARE(_log->lines(), QStringList{line});
    }

    void crcTable()
    {
        ZCore::Utility::Crc32Table table{};
        ZCore::Utility::makeCrc32Table(table);
        // Four fixed entries pin the table: index 0 must be zero, and 1, 128 and 255 cover the
        // lowest, the high-bit and the all-ones byte values.
        QCOMPARE(table[0], 0U);
        QCOMPARE(table[1], 0x77073096U);
        QCOMPARE(table[128], 0xEDB88320U);
        QCOMPARE(table[255], 0x2D02EF8DU);
    }

    void crcCheckValue()
    {
        ZCore::Utility::Crc32Table table{};
        ZCore::Utility::makeCrc32Table(table);
        // The nine-digit string fixes the checksum, and zero length must give 0.
        QCOMPARE(ZCore::Utility::computeCrc32(table, "123456789", 9), 0xCBF43926U);
        QCOMPARE(ZCore::Utility::computeCrc32(table, "", 0), 0U);
    }

    void crcMatchesZlib()
    {
        ZCore::Utility::Crc32Table table{};
        ZCore::Utility::makeCrc32Table(table);
        // A fixed seed gives the same random buffers on every run, so a failing size can be
        // reproduced.
        QRandomGenerator random(20240305);
        // Sizes range from 1 to 3 bytes through values on either side of 256 and 4096 up to 65536,
        // so tiny and large buffers are both compared.
        for (const int size : {1, 2, 3, 13, 255, 256, 1000, 4099, 65536}) {
            QByteArray buffer(size, Qt::Uninitialized);
            for (char& byte : buffer)
                byte = static_cast<char>(random.bounded(256));
            // zlib's crc32, started from the initial value that crc32(0, Z_NULL, 0) returns, is
            // the reference result for the same bytes.
            const auto expected = static_cast<uint32_t>(
                crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(buffer.constData()),
                      static_cast<uInt>(buffer.size())));
            QCOMPARE(ZCore::Utility::computeCrc32(table, buffer.constData(), static_cast<std::size_t>(size)),
                     expected);
        }
    }

    void checkHashBytes_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<int>("algorithm");
        QTest::addColumn<bool>("equal");
        QTest::newRow("sha256 match")
            << QByteArray("abc") << SHA256_ABC << int(QCryptographicHash::Sha256) << true;
        // checkHash compares the hex text exactly, so upper-case letters, a trailing newline or an
        // empty expected digest each count as a mismatch.
        QTest::newRow("upper-case digest")
            << QByteArray("abc") << SHA256_ABC.toUpper() << int(QCryptographicHash::Sha256) << false;
        QTest::newRow("other data") << QByteArray("abd") << SHA256_ABC << int(QCryptographicHash::Sha256)
                                    << false;
        // The md5 row hashes empty data, so an empty input is hashed and matched rather than
        // rejected.
        QTest::newRow("md5 match") << QByteArray("") << QByteArray("d41d8cd98f00b204e9800998ecf8427e")
                                   << int(QCryptographicHash::Md5) << true;
        QTest::newRow("empty expected")
            << QByteArray("abc") << QByteArray() << int(QCryptographicHash::Sha256) << false;
        QTest::newRow("expected with newline") << QByteArray("abc") << SHA256_ABC + "\n"
                                               << int(QCryptographicHash::Sha256) << false;
    }

    void checkHashBytes()
    {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, expected);
        QFETCH(int, algorithm);
        QFETCH(bool, equal);
        const auto algo = static_cast<QCryptographicHash::Algorithm>(algorithm);
        QCOMPARE(ZCore::Utility::checkHash(data, expected, algo), equal);
        // A match logs nothing; a mismatch logs one text giving the computed lowercase hex digest
        // and the expected one on separate lines.
        if (equal) {
            QVERIFY(_log->texts().isEmpty());
            return;
        }
        // The expected log text is rebuilt from the real digest of the row data, so each failing
        // row checks its own numbers.
        const QByteArray actual = QCryptographicHash::hash(data, algo).toHex();
        QCOMPARE(_log->texts(),
                 QStringList{QStringLiteral("Utility >> raw data hash mismatch.\nData hash:     ") +
                             QString::fromLatin1(actual) + QStringLiteral("\nExpected hash: ") +
                             QString::fromLatin1(expected)});
    }

    void checkHashDevice()
    {
        QByteArray content("abc");
        QBuffer buffer(&content);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        // The device overload reads the opened buffer and, on failure, logs with its own "IO
        // device" wording.
        QVERIFY(ZCore::Utility::checkHash(buffer, SHA256_ABC, QCryptographicHash::Sha256));
        QVERIFY(_log->texts().isEmpty());

        // The first check read the buffer to its end; seeking back lets the second check hash
        // "abc" again, which the logged data hash equal to SHA256_ABC confirms.
        buffer.seek(0);
        QVERIFY(!ZCore::Utility::checkHash(buffer, SHA256_ABC.toUpper(), QCryptographicHash::Sha256));
        QCOMPARE(_log->texts().size(), 1);
        // Only the text up to the expected value is compared.
        QVERIFY(_log->texts().first().startsWith(
            QStringLiteral("Utility >> IO device hash mismatch.\nData hash:     ") +
            QString::fromLatin1(SHA256_ABC) + QStringLiteral("\nExpected hash: ")));
    }

    void checkHashClosedDeviceFails()
    {
        QByteArray content("abc");
        QBuffer buffer(&content);
        // The buffer is never opened, so it cannot be read and the check returns false even with
        // the matching digest.
        QVERIFY(!ZCore::Utility::checkHash(buffer, SHA256_ABC, QCryptographicHash::Sha256));
    }

    void systemInfoLines()
    {
        // Name and version are set first because the first report line is built from them.
        QCoreApplication::setApplicationName(QStringLiteral("TovrekQS"));
        QCoreApplication::setApplicationVersion(QStringLiteral("2.11.10"));
        // Splitting on newlines must give exactly the nine lines below; a trailing newline would
        // add an empty last element and fail the compare.
        const QStringList lines = ZCore::Utility::systemInfo().split(QLatin1Char('\n'));
        const QStringList expected = {
            QStringLiteral("app full name: TovrekQS ver. 2.11.10"),
            QStringLiteral("app install path: ") + QCoreApplication::applicationDirPath(),
            QStringLiteral("app data path: ") +
                QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
            QStringLiteral("Qt build ABI (arch, endian, word size): ") + QSysInfo::buildAbi(),
            QStringLiteral("Qt version: %1.%2.%3")
                .arg(QT_VERSION_MAJOR)
                .arg(QT_VERSION_MINOR)
                .arg(QT_VERSION_PATCH),
            QStringLiteral("current cpu arch: ") + QSysInfo::currentCpuArchitecture(),
            QStringLiteral("kernel: ") + QSysInfo::kernelType() + QStringLiteral(" ver. ") +
                QSysInfo::kernelVersion(),
            QStringLiteral("OS info: ") + QSysInfo::prettyProductName(),
            QStringLiteral("host name: ") + QSysInfo::machineHostName(),
        };
        QCOMPARE(lines, expected);
    }

    void dataStreamSettings()
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Without single precision the double would be written as eight bytes; with it the value
        // is stored in four.
        ZCore::Utility::useSinglePrecision(out);
        ZCore::Utility::setByteOrder(out, QDataStream::LittleEndian);
        out << 1.0;
        // A double written in single precision, little-endian: 1.0f.
        QCOMPARE(bytes, QByteArray::fromHex("0000803f"));
    }
};

QTEST_GUILESS_MAIN(TestUtility)
#include "tst_utility.moc"
