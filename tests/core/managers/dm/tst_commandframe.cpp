/*
 * Checks the device frame layer: how a command header is stamped with the shared frame counter and
 * a check word, how the start byte, header and CRC-32 are laid out on the wire, and how
 * MDeviceMessage reads headers and checks frame CRCs. The application's CRC is compared with
 * zlib's through crc32Of, so the two must agree on every input. The frame counter is static state
 * shared by all headers, so init resets it before each test, and every expected index below counts
 * from that reset. Each data-driven test pairs an _data row builder with the test that fetches its
 * columns.
 */
#include "core/managers/MDeviceMessage.h"
#include "core/managers/dm/Crc32.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/managers/dm/TCommandHeader.h"
#include "core/managers/dm/TDeviceReply.h"

#include "support/EmuFrame.h"

#include <QTest>
#include <QtEndian>

using ZData::TCommandHeader;

namespace {

using TqsTest::EmuCodec::crc32Of; // zlib's CRC-32, independent of the application's table

// CRC of the whole buffer through the application's own routine, with no running value passed in.
uint32_t ownCrc(const QByteArray& bytes)
{
    return ZData::calcCrc32(bytes.constData(), bytes.constData() + bytes.size());
}

// Deterministic filler: one linear congruential step per byte, keeping the state's top eight bits,
// so equal size and seed always give equal bytes and no stored fixtures are needed.
QByteArray patternBytes(int size, uint32_t seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i) {
        seed = seed * 1664525U + 1013904223U;
        bytes[i] = char(seed >> 24);
    }
    return bytes;
}

} // namespace

class TestCommandFrame : public QObject {
    Q_OBJECT

private slots:
    // After the reset the counter reads 0xFFFF (see frameIndexWraps), so the first stamp in each
    // test yields index 0.
    void init() { TCommandHeader::resetFrameIndex(); }

    void goldenFirstDeviceIdFrame()
    {
        TCommandHeader header(ZData::cmdCode(ZData::EDeviceCommands::D_GET_DEVICE_ID), 0xFFFF, 0, 0);
        QByteArray frame;
        // makePacket stamps the header itself, which is why frame_index and hdr_check are read
        // from the header afterwards; the 17 bytes are the start byte, twelve header bytes and
        // four CRC bytes for an empty body.
        const uint16_t length = ZData::MDeviceMessage::instance().makePacket(header, {}, frame, false);
        QCOMPARE(frame.toHex(' '), QByteArray("aa 08 d0 00 00 ff ff 00 00 00 00 f7 2f df 5e d7 36"));
        QCOMPARE(length, uint16_t(17));
        QCOMPARE(header.frame_index, uint16_t(0));
        // Worked check word: 0xD008 + 0xFFFF + 0 + 0 + index 0 = 0x1D007, folded to 0xD007 + 1 =
        // 0xD008, whose complement is 0x2FF7.
        QCOMPARE(header.hdr_check, uint16_t(0x2FF7));
        // The CRC covers the twelve header bytes, never the start byte.
        QCOMPARE(qFromLittleEndian<quint32>(frame.constData() + 13), crc32Of(frame.mid(1, 12)));
    }

    void stampAfterReplyWaitCarriesTwo()
    {
        TCommandHeader first(1, 0, 0, 0);
        QCOMPARE(first.stamp().frame_index, uint16_t(0));
        // Each stamp advances the shared counter and the reply wait advances it once more, so
        // after index 0 the next stamp lands on 2, not 1.
        TCommandHeader::nextFrameIndex(); // what a reply wait does
        TCommandHeader second(1, 0, 0, 0);
        QCOMPARE(second.stamp().frame_index, uint16_t(2));
    }

    void crcMatchesZlib_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one byte") << QByteArray(1, '\xAA');
        QTest::newRow("check string") << QByteArray("123456789");
        QTest::newRow("4 KiB") << patternBytes(4096, 1);
        // 65535 is the largest length a 16-bit data_len can describe.
        QTest::newRow("65535 bytes") << patternBytes(65535, 7);
    }

    void crcMatchesZlib()
    {
        QFETCH(QByteArray, bytes);
        QCOMPARE(ownCrc(bytes), crc32Of(bytes));
        // Continuing over a second range gives the CRC of the whole.
        const int cut = bytes.size() / 3;
        const uint32_t head = ZData::calcCrc32(bytes.constData(), bytes.constData() + cut);
        QCOMPARE(ZData::calcCrc32(bytes.constData() + cut, bytes.constData() + bytes.size(), head),
                 crc32Of(bytes));
    }

    void headerCheck_data()
    {
        QTest::addColumn<int>("cmd");
        QTest::addColumn<int>("fulltype");
        QTest::addColumn<int>("arg");
        QTest::addColumn<int>("dataLen");
        QTest::addColumn<bool>("valid");
        // The frame index stamped here is 0.
        QTest::newRow("device id request") << 0xD008 << 0xFFFF << 0 << 0 << true;
        QTest::newRow("four fields full, one fold enough") << 0xFFFF << 0xFFFF << 0xFFFF << 0xFFFF << true;
        // The stamp folds the sum once: 0x1FFFF gives 0xFFFF + 1 = 0x10000 and 0x2FFFE gives
        // 0xFFFE + 2 = 0x10000, leaving a carry, so isValid rejects the stamped word; 0x1FFFE
        // folds to 0xFFFF with no carry.
        QTest::newRow("sum 0x1FFFF needs a second fold") << 0xFFFF << 0xFFFF << 1 << 0 << false;
        QTest::newRow("sum 0x2FFFE needs a second fold") << 0xFFFF << 0xFFFF << 0xFFFF << 1 << false;
        QTest::newRow("sum 0x1FFFE, one fold enough") << 0xFFFF << 0xFFFF << 0 << 0 << true;
        QTest::newRow("small sum") << 0xD001 << 0x0064 << 3 << 12 << true;
    }

    void headerCheck()
    {
        QFETCH(int, cmd);
        QFETCH(int, fulltype);
        QFETCH(int, arg);
        QFETCH(int, dataLen);
        QFETCH(bool, valid);
        TCommandHeader header{uint16_t(cmd), uint16_t(fulltype), uint16_t(arg), uint16_t(dataLen)};
        header.stamp();
        QCOMPARE(header.isValid(), valid);
    }

    void secondFoldCheckWordIsAllOnes()
    {
        TCommandHeader header(0xFFFF, 0xFFFF, 1, 0);
        // Sum 0x1FFFF folds to 0x10000, whose low 16 bits are 0, so the stored complement is
        // 0xFFFF.
        QCOMPARE(header.stamp().hdr_check, uint16_t(0xFFFF));
    }

    // Of every sum of the five words a stamp can meet, exactly those six whose single fold still
    // leaves a carry fail the check.
    void onlySecondCarrySumsFail()
    {
        QSet<uint32_t> failed;
        int stamped = 0;
        // Stamps a header whose four words add up to others and whose frame index is index; the
        // counter is advanced only index times because the stamp itself takes one more step.
        const auto stampWithSum = [&](uint16_t index, uint32_t others) {
            TCommandHeader::resetFrameIndex();
            for (uint16_t i = 0; i < index; ++i)
                TCommandHeader::nextFrameIndex();
            uint16_t words[4] = {};
            // Fills each word up to 0xFFFF in turn, so any others up to four_max fits exactly.
            for (uint16_t& word : words) {
                word = uint16_t(qMin<uint32_t>(others, 0xFFFF));
                others -= word;
            }
            TCommandHeader header(words[0], words[1], words[2], words[3]);
            header.stamp();
            QCOMPARE(header.frame_index, index);
            ++stamped;
            if (!header.isValid())
                failed.insert(uint32_t(words[0]) + words[1] + words[2] + words[3] + index);
        };
        const uint32_t four_max = 4 * 0xFFFFU;
        // With index 0, every reachable sum of the four words from 0 to 0x3FFFC is stamped.
        for (uint32_t others = 0; others <= four_max; ++others)
            stampWithSum(0, others);
        // With a nonzero index only the top 17 sums are tried, reaching 0x3FFFF for index 3 and
        // 0x4FFFB for 0xFFFF, which folds to 0xFFFB + 4 = 0xFFFF without a carry.
        for (uint16_t index : {1, 2, 3, 0xFFFF}) {
            for (uint32_t others = four_max - 16; others <= four_max; ++others)
                stampWithSum(index, others);
        }
        // 0x3FFFC + 1 stamps with index 0, plus 17 for each of the four other indices.
        QCOMPARE(stamped, int(four_max) + 1 + 4 * 17);
        QCOMPARE(failed, (QSet<uint32_t>{0x1FFFF, 0x2FFFE, 0x2FFFF, 0x3FFFD, 0x3FFFE, 0x3FFFF}));
    }

    void corruptedHeaderIsRejected_data()
    {
        QTest::addColumn<int>("field");
        for (int field = 0; field < 6; ++field)
            QTest::addRow("field %d", field) << field;
    }

    void corruptedHeaderIsRejected()
    {
        QFETCH(int, field);
        TCommandHeader header(0xDA00, 0x0064, 2, 512);
        header.stamp();
        QVERIFY(header.isValid());
        // Listed in wire order; flipping bit 4 of any one of them, the check word included, must
        // break validity.
        uint16_t* fields[] = {&header.cmd, &header.frame_index, &header.device_fulltype,
                              &header.arg, &header.data_len,    &header.hdr_check};
        *fields[field] ^= 0x0010;
        QVERIFY(!header.isValid());
    }

    void presetCheckWordIsKept()
    {
        // The six-argument form takes cmd, device_fulltype, arg, data_len, frame_index and
        // hdr_check in that order, as streamUsesWireOrder shows.
        TCommandHeader header(0xD001, 0x0064, 0, 0, 0, 0x1234);
        header.stamp();
        QCOMPARE(header.hdr_check, uint16_t(0x1234));
        QCOMPARE(header.frame_index, uint16_t(0));
        // A nonzero check word is kept, but the frame index is still taken from the counter on
        // every stamp.
        header.stamp();
        QCOMPARE(header.hdr_check, uint16_t(0x1234));
        QCOMPARE(header.frame_index, uint16_t(1));
    }

    void frameIndexWraps()
    {
        QCOMPARE(TCommandHeader::frameIndex(), uint16_t(0xFFFF));
        TCommandHeader::nextFrameIndex();
        QCOMPARE(TCommandHeader::frameIndex(), uint16_t(0));
        for (int i = 0; i < 0xFFFF; ++i)
            TCommandHeader::nextFrameIndex();
        QCOMPARE(TCommandHeader::frameIndex(), uint16_t(0xFFFF));
        TCommandHeader header(1, 0, 0, 0);
        QCOMPARE(header.stamp().frame_index, uint16_t(0));
    }

    void streamUsesWireOrder()
    {
        // Each field gets a distinct two-byte value, so the output shows both the field order and
        // the byte order.
        const TCommandHeader header(0x0102, 0x0506, 0x0708, 0x090A, 0x0304, 0x0B0C);
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setByteOrder(QDataStream::LittleEndian);
            out << header;
        }
        QCOMPARE(bytes.toHex(' '), QByteArray("02 01 04 03 06 05 08 07 0a 09 0c 0b"));

        TCommandHeader read;
        // readHeader expects the buffer to begin with the start byte, so one byte goes before the
        // twelve header bytes.
        QVERIFY(ZData::MDeviceMessage::readHeader(QByteArray(1, '\xAA') + bytes, read));
        QCOMPARE(read, header);
        QCOMPARE(read.command(), uint16_t(0x0102));
        QCOMPARE(read.dataLen(), uint16_t(0x090A));
        QCOMPARE(read.deviceFullType(), uint16_t(0x0506));
    }

    void readHeaderRefusesShortInput()
    {
        TCommandHeader header;
        // Twelve bytes leave no room for the start byte plus a full header.
        QVERIFY(!ZData::MDeviceMessage::readHeader(QByteArray(12, '\x01'), header));
    }

    void bodySizeDoesNotWrap()
    {
        QCOMPARE(TCommandHeader(1, 0, 0, 0).bodySize(), 4u);
        // The body is data_len plus four CRC bytes, computed wider than 16 bits: 0xFFFD + 4 =
        // 0x10001 rather than 1.
        QCOMPARE(TCommandHeader(1, 0, 0, 0xFFFD).bodySize(), 0x10001u);
    }

    void frameCrcCheck_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("crcBytes"); // how many of the 4 CRC bytes are passed
        QTest::addColumn<bool>("flip");
        QTest::addColumn<bool>("ok");
        QTest::newRow("no data") << QByteArray() << 4 << false << true;
        QTest::newRow("data") << patternBytes(100, 3) << 4 << false << true;
        QTest::newRow("wrong crc") << patternBytes(100, 3) << 4 << true << false;
        QTest::newRow("truncated crc") << patternBytes(100, 3) << 3 << false << false;
        QTest::newRow("missing crc") << patternBytes(100, 3) << 0 << false << false;
    }

    void frameCrcCheck()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, crcBytes);
        QFETCH(bool, flip);
        QFETCH(bool, ok);
        TCommandHeader header(0xDA00, 0x0064, 0, uint16_t(data.size()));
        header.stamp();
        QByteArray wire;
        {
            QDataStream out(&wire, QIODevice::WriteOnly);
            out.setByteOrder(QDataStream::LittleEndian);
            out << header;
        }
        // The frame CRC spans the twelve serialized header bytes and the data, not the start byte.
        quint32 crc = crc32Of(wire + data);
        if (flip)
            crc ^= 0x80;
        QByteArray crc_bytes(4, Qt::Uninitialized);
        qToLittleEndian(crc, crc_bytes.data());
        // The CRC is handed over as little-endian bytes; fewer than four must fail even when the
        // prefix that is passed matches.
        QCOMPARE(ZData::MDeviceMessage::checkFrameCrc(header, data, crc_bytes.left(crcBytes)), ok);
    }

    void replyIsRegisteredMetaType()
    {
        // The manager is created first, so the type id is looked up only once it exists.
        ZData::MDeviceMessage::instance();
        const int id = QMetaType::type("ZData::TDeviceReply");
        QVERIFY(id != QMetaType::UnknownType);
        ZData::TDeviceReply reply{TCommandHeader(0xD002, 0x64, 0, 3), QByteArray("abc")};
        const QVariant v = QVariant::fromValue(reply);
        QCOMPARE(v.userType(), id);
        QCOMPARE(v.value<ZData::TDeviceReply>().data, QByteArray("abc"));
        QCOMPARE(v.value<ZData::TDeviceReply>().header, reply.header);
    }
};

QTEST_GUILESS_MAIN(TestCommandFrame)
#include "tst_commandframe.moc"
