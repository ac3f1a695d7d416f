#pragma once

#include "core/common/ITaggable.h"
#include "core/services/HX/ds/EHXScanChannels.h"

#include <QHash>
#include <QObject>

namespace ZData::HX::DS {

// Counts the chart views in use and the channel each of them shows, and names the scan channel
// that serves them all.
class HXScanChannelCounter : public QObject, public ZCore::ITaggable {
    Q_OBJECT
    Q_INTERFACES(ZCore::ITaggable)

public:
    HXScanChannelCounter();

    QString tag() const override;

    void increaseMaxUsers();
    // Not below 0.
    void decreaseMaxUsers();
    quint16 getMaxUsers() const { return _max_users; }

    // Channel 0 counts as S11; channels above 2 are ignored. Each change announces the target.
    void increaseChannelUsage(EHXScanChannels channel);
    void decreaseChannelUsage(EHXScanChannels channel);
    quint32 totalUsage() const;

signals:
    void signalChangedTargetChannel(ZData::HX::EHXScanChannels new_target_channel);

private:
    void changeChannelUsage(EHXScanChannels channel, qint16 delta);
    void checkUsage() const;
    void evaluateTargetChannel();

    quint16 _max_users = 0;
    QHash<EHXScanChannels, qint16> _users;
};

} // namespace ZData::HX::DS
