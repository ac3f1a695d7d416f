#pragma once

#include "core/services/HX/ds/EHXScanChannels.h"
#include "core/services/abstract/TScanPoint.h"
#include "core/services/abstract/trm/ATraceData.h"

#include <QVector>
#include <array>

namespace ZData::HX::TrM {

// One stored two-port trace: S11 in channel 1, S21 in channel 2.
class HXTraceData : public ZData::Abstract::ATraceData {
    Q_OBJECT

public:
    static constexpr quint16 NO_CHANNELS = 0xFFFF;

    HXTraceData(ZCore::TFrequency start, ZCore::TFrequency stop, quint32 points);

    quint16 getChannelCount() const { return _channel_count; }
    // Drops every channel's data; the count is clamped to 1 .. 2.
    void setChannelCount(quint16 count);
    // Channel 1 (S11) or 2 (S21); other values are clamped into that range.
    QVector<ZData::TScanPoint>& getChannelData(quint16 channel);
    const QVector<ZData::TScanPoint>& getChannelData(quint16 channel) const;
    bool isChannelEmpty(quint16 channel) const;
    EHXScanChannels getScanChannels() const;

protected:
    QString channelText() const override;

private:
    static size_t slot(quint16 channel);

    // Both vectors always exist, so a channel beyond the count reads as empty.
    std::array<QVector<ZData::TScanPoint>, 2> _channels;
    quint16 _channel_count = NO_CHANNELS;
};

} // namespace ZData::HX::TrM
