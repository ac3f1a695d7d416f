#pragma once

#include "core/common/ITaggable.h"

#include <QObject>
#include <QTimer>

class QNetworkReply;

namespace ZData::SM {

// Watches one running reply and aborts (or closes) it when no data has arrived for the interval.
// Its parent is the reply, so it dies with the reply at the latest; otherwise it deletes itself
// once the reply has finished, failed or timed out. The creator keeps no pointer to it.
class TNetworkReplyTimeout : public QObject, public ZCore::ITaggable {
    Q_OBJECT
    Q_INTERFACES(ZCore::ITaggable)

public:
    enum Action : qint32 {
        ABORT = 0,
        CLOSE = 1,
    };

    static constexpr int DEFAULT_INTERVAL_MS = 10000;

    TNetworkReplyTimeout(QNetworkReply* reply, int interval_ms, qint32 action);
    ~TNetworkReplyTimeout() override;

    QString tag() const override;

public slots:
    void slotTimeout();
    // Data arrived: the interval counts again from now.
    void slotReplyReadyRead();
    void slotReplyFinished();

private:
    QTimer _timer;
    qint32 _action = ABORT;
};

} // namespace ZData::SM
