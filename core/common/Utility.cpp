/*
 * Holds the shared helpers: tagged log lines, a table-driven CRC-32, digest checks, a host summary
 * and QDataStream settings. makeCrc32Table must fill a table before computeCrc32 can use it.
 * Callers keep the table and may reuse it for any number of sums. Both checkHash overloads end in
 * compareDigest, which logs both digests on a mismatch.
 */
#include "core/common/Utility.h"

#include <QCoreApplication>
#include <QDebug>
#include <QIODevice>
#include <QStandardPaths>
#include <QStringList>
#include <QSysInfo>

namespace ZCore::Utility {

namespace {

bool compareDigest(const QByteArray& digest, const QByteArray& expected, const char* mismatchText)
{
    // toHex gives lower-case digits and the comparison is exact, so an upper-case expected text
    // never matches.
    const QByteArray actual = digest.toHex();
    if (actual == expected)
        return true;
    qWarning().noquote().nospace() << tag() << " " << mismatchText << "Data hash:     " << actual << "\n"
                                   << "Expected hash: " << expected;
    return false;
}

} // namespace

QString tag()
{
    return QStringLiteral("Utility");
}

void logLine(const QString& tag, QtMsgType type, const QString& text)
{
    QMessageLogger logger;
    // Any type other than debug, info or warning goes to critical, so a fatal type is logged
    // without aborting the process.
    QDebug stream = type == QtDebugMsg     ? logger.debug()
                    : type == QtInfoMsg    ? logger.info()
                    : type == QtWarningMsg ? logger.warning()
                                           : logger.critical();
    // noquote and nospace write the tag and text exactly as given, with no added quotes or spaces.
    stream.noquote().nospace() << tag << " " << text;
}

void logStep(const QString& tag, const char* step, QtMsgType type)
{
    logLine(tag, type, QStringLiteral(">> ") + QLatin1String(step) + QStringLiteral(".."));
}

void makeCrc32Table(Crc32Table& table)
{
    // Entry n is the byte n after eight shift-and-xor steps, which lets computeCrc32 process a
    // whole byte with one lookup.
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1U) ? (0xEDB88320U ^ (c >> 1)) : (c >> 1);
        table[n] = c;
    }
}

uint32_t computeCrc32(const Crc32Table& table, const void* data, std::size_t size, uint32_t crc)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The complement on entry undoes the one on exit. A previous result passed back in therefore
    // continues the sum, and the default 0 starts from an all-ones register.
    uint32_t reg = ~crc;
    for (std::size_t i = 0; i < size; ++i)
        reg = (reg >> 8) ^ table[(reg ^ bytes[i]) & 0xFFU];
    return ~reg;
}

bool checkHash(const QByteArray& data, const QByteArray& expected, QCryptographicHash::Algorithm algorithm)
{
    return compareDigest(QCryptographicHash::hash(data, algorithm), expected, ">> raw data hash mismatch.\n");
}

bool checkHash(QIODevice& device, const QByteArray& expected, QCryptographicHash::Algorithm algorithm)
{
    QCryptographicHash hash(algorithm);
    // This reads from the device's current position to its end, so the device must be open and is
    // left at its end.
    hash.addData(&device);
    return compareDigest(hash.result(), expected, ">> IO device hash mismatch.\n");
}

QString systemInfo()
{
    const QStringList lines = {
        QStringLiteral("app full name: ") + QCoreApplication::applicationName() + QStringLiteral(" ver. ") +
            QCoreApplication::applicationVersion(),
        QStringLiteral("app install path: ") + QCoreApplication::applicationDirPath(),
        QStringLiteral("app data path: ") + QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
        QStringLiteral("Qt build ABI (arch, endian, word size): ") + QSysInfo::buildAbi(),
        QStringLiteral("Qt version: ") +
            QStringLiteral("%1.%2.%3").arg(QT_VERSION_MAJOR).arg(QT_VERSION_MINOR).arg(QT_VERSION_PATCH),
        QStringLiteral("current cpu arch: ") + QSysInfo::currentCpuArchitecture(),
        QStringLiteral("kernel: ") + QSysInfo::kernelType() + QStringLiteral(" ver. ") +
            QSysInfo::kernelVersion(),
        QStringLiteral("OS info: ") + QSysInfo::prettyProductName(),
        QStringLiteral("host name: ") + QSysInfo::machineHostName(),
    };
    // Lines are joined without a trailing newline.
    return lines.join(QLatin1Char('\n'));
}

void useSinglePrecision(QDataStream& stream)
{
    stream.setFloatingPointPrecision(QDataStream::SinglePrecision);
}

void setByteOrder(QDataStream& stream, QDataStream::ByteOrder order)
{
    stream.setByteOrder(order);
}

} // namespace ZCore::Utility
