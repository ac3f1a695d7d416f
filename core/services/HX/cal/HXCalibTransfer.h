#pragma once

#include "core/services/abstract/ACalibTransfer.h"

namespace ZData::HX {
class SHXCalibration;
}

namespace ZData::HX::CAL {

class HXCalibData;

// Reads one calibration slot of the instrument (slot 0: the factory calibration) into a calibration
// record of the service: the ranges, the two VCO tables in parts, then the measured standards in
// batches. Every request goes through the command queue; the replies come from the device manager
// and are handled from the event loop.
class HXCalibTransfer : public ZData::Abstract::ACalibTransfer {
    Q_OBJECT

public:
    static constexpr quint16 VCO_CHUNK = 2037;
    static constexpr quint16 DATA_CHUNK = 508;

    explicit HXCalibTransfer(ZData::HX::SHXCalibration* hx_calib);
    ~HXCalibTransfer() override;

    QString tag() const override { return QStringLiteral("HXCalibTransfer"); }

    void setPreset(quint16 slot) { _preset_slot = slot; }
    quint16 getPreset() const { return _preset_slot; }

    void initRequestFactoryCalibData();
    void initRequestCalibData();
    // A read is in progress: started and not finished.
    bool isReading() const { return isBusy(); }
    // The last read failed (a refused reply or command, an empty slot): what it filled is not a
    // calibration.
    bool isLastReadFailed() const { return lastOutcome() == EOutcome::Failed; }

signals:
    void signalInitRequestCalibData();
    void signalFinishedRequestCalibData();

public slots:
    void slotProcessCalibRange(ZData::TDeviceReply device_reply);
    void slotProcessCalibVCO(ZData::TDeviceReply device_reply);
    void slotProcessCalibData(ZData::TDeviceReply device_reply);

protected:
    bool handlesCommand(quint16 cmd) const override;
    void processReply(const ZData::TDeviceReply& device_reply) override;
    void sequenceEnded(ESequence sequence, EOutcome outcome) override;

private:
    // The record a step fills: the factory data for slot 0, the active data otherwise.
    HXCalibData* target() const;
    HXCalibData* factory() const;

    void enqueue(quint16 command, ZData::DM::CommandQueueElem::Sender sender);
    void tryRequestCalibVCOPart();
    void requestCalibVCOPart(const ZData::TCommandHeader& header);
    void requestNextCalibDataParts();
    void requestCalibDataPart(quint8 channel);
    void failRead(const QString& reason);

    QPointer<ZData::HX::SHXCalibration> _hx_calib;
    quint16 _preset_slot = 0;
    // Start and count asked for per channel in the current batch; a data reply must bring exactly them.
    quint16 _batch_start[2] = {0, 0};
    quint16 _batch_count[2] = {0, 0};
    // Data replies still expected in the current batch: exactly the requests queued for it.
    int _pending_data_replies = 0;
};

} // namespace ZData::HX::CAL
