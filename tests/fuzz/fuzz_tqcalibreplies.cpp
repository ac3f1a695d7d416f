// Reflectometer calibration replies as the instrument sends them, handed to the transfer: the first
// byte picks the reply (range, VCO part or data part), the rest is its payload. A VCO or data reply
// answers the first part the transfer asked for after a good 201-point range. Oracle: the record never
// holds more points or entries than its arrays, and a refused reply leaves it empty.
#include "FuzzEnvironment.h"

#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/services/TQ/cal/ITQCalibHost.h"
#include "core/services/TQ/cal/TQCalibData.h"
#include "core/services/TQ/cal/TQCalibTransfer.h"

#include <QDataStream>
#include <algorithm>

using namespace ZData::TQ::CAL;

namespace {

class Host : public ITQCalibHost {
public:
    TQCalibData* getCalibData() override { return &active; }
    TQCalibData* getFactoryCalibData() override { return &factory; }
    TQCalibAdjust* getCalibAdjust() override { return nullptr; }
    quint8 getBandwidthIdx() const override { return 1; }
    QString getConnectedDeviceId() const override { return QStringLiteral("1-2-3"); }

    TQCalibData active;
    TQCalibData factory;
};

ZData::TDeviceReply reply(ZData::EDeviceCommands command, const QByteArray& data)
{
    ZData::TDeviceReply out;
    out.header.cmd = ZData::cmdCode(command);
    out.data = data;
    return out;
}

QByteArray goodRange()
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    ZData::Abstract::ACalibTransfer::prepareStream(out);
    out << qint64(100000000) << qint64(300000000) << qint64(201);
    return data;
}

bool empty(const TQCalibData& record)
{
    return record.getRange().isEmpty() && record.getCalibrationType() == FACTORY;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnvironment::ensure();
    if (size < 1)
        return 0;
    const QByteArray payload = FuzzEnvironment::bytes(data + 1, size - 1);
    Host host;
    TQCalibTransfer transfer(&host);
    // The replies are handed in here; no link carries them.
    ZData::Abstract::ACalibTransfer::setLinkRequired(false);
    transfer.setPreset(0);
    transfer.initRequestCalibData();
    // A read replaces the factory record only once it is done: whatever it took stays its own before.
    TQCalibData& record = host.factory;
    bool refused = false;
    switch (data[0] % 3) {
    case 0:
        transfer.slotProcessCalibRange(reply(ZData::EDeviceCommands::F_READ_CALIB_RANGE, payload));
        break;
    case 1:
        transfer.slotProcessCalibRange(reply(ZData::EDeviceCommands::F_READ_CALIB_RANGE, goodRange()));
        transfer.slotProcessCalibVCO(reply(ZData::EDeviceCommands::F_READ_CALIB_VCO, payload));
        refused = !transfer.isBusy();
        break;
    default:
        // The tables read whole, so the range asks for its first data part.
        transfer.slotProcessCalibRange(reply(ZData::EDeviceCommands::F_READ_CALIB_RANGE, goodRange()));
        for (int start = 0; start < TQCalibVCO::POINTS_CAPACITY; start += TQCalibTransfer::READ_VCO_CHUNK) {
            const int count =
                std::min<int>(TQCalibTransfer::READ_VCO_CHUNK, TQCalibVCO::POINTS_CAPACITY - start);
            QByteArray vco;
            QDataStream out(&vco, QIODevice::WriteOnly);
            ZData::Abstract::ACalibTransfer::prepareStream(out);
            out << qint16(start) << qint16(count);
            vco.append(QByteArray(2 * count, '\x05'));
            transfer.slotProcessCalibVCO(reply(ZData::EDeviceCommands::F_READ_CALIB_VCO, vco));
        }
        transfer.slotProcessCalibData(reply(ZData::EDeviceCommands::F_READ_CALIB_DATA, payload));
        refused = !transfer.isBusy();
        break;
    }
    if (record.getRange().getPoints() > TQCalibData::POINTS_CAPACITY)
        FuzzEnvironment::fail("a range larger than the arrays was taken");
    if (record.getRange().getFilledPoints() > record.getRange().getPoints())
        FuzzEnvironment::fail("more points filled than the range holds");
    if (record.getVCO().getFilled() > TQCalibVCO::POINTS_CAPACITY)
        FuzzEnvironment::fail("more VCO entries filled than the tables hold");
    if (refused && !empty(record))
        FuzzEnvironment::fail("a refused reply left data behind");
    ZData::DM::CommandQueue::instance().clear();
    return 0;
}
