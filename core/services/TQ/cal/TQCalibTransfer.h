#pragma once

#include "core/services/TQ/cal/TQCalibVCO.h"
#include "core/services/abstract/ACalibTransfer.h"

#include <memory>

namespace ZData::TQ::CAL {

class ITQCalibHost;
class TQCalibData;

// Moves one reflectometer calibration between the application and a preset slot of the instrument
// (slot 0: the factory calibration, read-only). A read fetches the range, the VCO tables in chunks
// and the OPEN, SHORT and LOAD values in chunks into a record of its own, sends the tables back as the
// instrument's active VCO tables and only then replaces the target record with it: a read that fails
// or finds an empty slot leaves the calibration in force. A send writes the range, the VCO tables and
// the three standards of a copy of the active record taken when it starts into a user slot. Progress
// lives in the sequence's record's filled counts and reply counters: every reply asks for the next
// chunk.
class TQCalibTransfer : public ZData::Abstract::ACalibTransfer {
    Q_OBJECT

public:
    // Entries or points per command.
    static constexpr quint16 READ_DATA_CHUNK = 40;
    static constexpr quint16 READ_VCO_CHUNK = 501;
    static constexpr quint16 WRITE_DATA_CHUNK = 124;
    static constexpr quint16 WRITE_VCO_CHUNK = 1002;

    explicit TQCalibTransfer(ITQCalibHost* tq_calib);
    ~TQCalibTransfer() override;

    QString tag() const override { return QStringLiteral("TQCalibTransfer"); }

    void setPreset(quint16 slot) { _preset = slot; }
    quint16 getPreset() const { return _preset; }

    // Reads slot 0 into the factory record.
    void initRequestFactoryCalibData();
    // Reads the slot set by setPreset: slot 0 into the factory record, a user slot into the active one.
    void initRequestCalibData();
    // Writes the active record into the user slot set by setPreset. A send to slot 0 or of a
    // calibration that is not FULL is refused with a warning box and finishes at once.
    void initSendCalibData();
    // Sends the active record's VCO tables as the instrument's active ones, after the transfer in
    // progress when one runs; ends with signalFinishedRequestCalibData. False when it cannot start.
    bool initSendCalibActiveVCO();

signals:
    void signalInitRequestCalibData();
    void signalFinishedRequestCalibData();
    void signalInitSendCalibData();
    void signalFinishedSendCalibData();

public slots:
    void slotProcessCalibRange(ZData::TDeviceReply device_reply);
    void slotProcessCalibVCO(ZData::TDeviceReply device_reply);
    void slotProcessCalibData(ZData::TDeviceReply device_reply);
    void slotSentCalibRange();
    void slotSentCalibVCO(bool was_sending_active_vco);
    void slotSentCalibData();

protected:
    bool handlesCommand(quint16 cmd) const override;
    void processReply(const ZData::TDeviceReply& device_reply) override;
    void sequenceEnded(ESequence sequence, EOutcome outcome) override;

private:
    // The record a read replaces once it is done: the active one for a user slot, the factory one for
    // slot 0.
    TQCalibData* target() const;
    TQCalibData* active() const;

    void tryRequestCalibVCOPart();
    void requestCalibDataPart();
    void sendCalibVCOPart(bool active_vco);
    void finishRequestingCalibData();
    void finishSendingCalibData();
    // Ends a read on a reply that cannot be stored; nothing outside the sequence's record is written.
    void failRead(const QString& reason);

    ITQCalibHost* _tq_calib = nullptr;
    quint16 _preset = 0;
    // The record of the sequence in progress: the one a read fills, the copy a send writes.
    std::unique_ptr<TQCalibData> _record;
    // The chunk the last read request asked for; its reply must bring exactly it.
    TTQChunk _asked;
};

} // namespace ZData::TQ::CAL
