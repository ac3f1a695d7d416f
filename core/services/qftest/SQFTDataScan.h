#pragma once

#include "core/common/ISettingsRestorable.h"
#include "core/common/TSingleton.h"
#include "core/managers/dm/CommandQueueElem.h"
#include "core/managers/dm/TDeviceReply.h"
#include "core/services/abstract/ASDataScan.h"
#include "core/services/qftest/EQFTScanChannels.h"

#include <QList>
#include <QPair>
#include <QVector>
#include <array>
#include <memory>

namespace ZData::QFT {

namespace DS {
class QFTRangeSliced;
}

// Data scan of the factory test class: sweeps the profile's range slice by slice with the debug
// scan command and keeps the three raw readings of every point, one buffer per channel.
class SQFTDataScan : public ZData::Abstract::ASDataScan,
                     public ZCore::TSingleton<SQFTDataScan>,
                     public ZCore::ISettingsRestorable {
    Q_OBJECT
    friend class ZCore::TSingleton<SQFTDataScan>;

public:
    // Frequency in Hz and the reading of one channel.
    using TChannelPoint = QPair<quint64, float>;

    ~SQFTDataScan() override;

    QString tag() const override;

    bool loadConnections() override;
    bool unloadConnections() override;
    void loadResources() override;
    void unloadResources() override;

    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

    // Null while the service is unloaded.
    DS::QFTRangeSliced* getRangeSliced() const { return _range.get(); }
    bool hasScanData() const;
    // Channels above the last read the last one.
    int getChannelDataSize(quint16 channel) const;
    // Out receives at most count points from start_index on, never past the buffer's end.
    void getChannelData(quint16 channel, int start_index, quint32 count, QVector<TChannelPoint>& out) const;

signals:
    void signalParsedScanData();

public slots:
    void slotProcessDeviceReply(ZData::DM::CommandQueueElem* current_process,
                                ZData::TDeviceReply device_reply);
    void slotProcessScanData(ZData::TDeviceReply device_reply);
    void slotPostDeviceStartup();
    void slotSerialPortClosed();
    void slotStart() override;
    void slotStop() override;
    void slotRewind();
    void slotResetScan() override;
    void slotClearBuffersData();

private:
    SQFTDataScan();

    // The "Scan" group of the live profile; false when no profile is loaded.
    bool writeScanSettings(double start_hz, double end_hz, quint32 points, int per_request);
    void enqueueRequestScan();
    // Sender of the queued request: takes the next slice and writes it.
    void sendScanRequest(const ZData::TCommandHeader& header);
    // The dropped or refused reply's slice is asked for again.
    void revertRequest();
    void storeReadings(quint32 start_index, const QVector<quint64>& last_slice, int slice_length,
                       const QVector<std::array<float, 3>>& readings);
    const QVector<TChannelPoint>* channelBuffer(quint16 channel) const;

    // Made by loadConnections, undone by unloadConnections.
    QList<QMetaObject::Connection> _connections;
    std::unique_ptr<DS::QFTRangeSliced> _range;
    QVector<QVector<TChannelPoint>> _channels;
    bool _request_active = false;
    bool _request_sent = false;
    bool _request_replied = false;
};

} // namespace ZData::QFT
