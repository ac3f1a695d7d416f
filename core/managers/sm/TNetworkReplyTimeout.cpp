/*
 * Arms a timer for the reply's interval and restarts it on each readyRead. When the timer fires
 * while the reply still runs, the reply is aborted or closed according to _action. A finish, an
 * error or the time-out stops the timer and deletes the watcher from the event loop.
 */
#include "core/managers/sm/TNetworkReplyTimeout.h"

#include <QNetworkReply>

namespace ZData::SM {

TNetworkReplyTimeout::TNetworkReplyTimeout(QNetworkReply* reply, int interval_ms, qint32 action)
    : QObject(reply), _action(action)
{
    // A missing or already finished reply gets no timer and no connections, so the watcher never
    // fires.
    if (!reply || !reply->isRunning())
        return;
    connect(&_timer, &QTimer::timeout, this, &TNetworkReplyTimeout::slotTimeout);
    connect(reply, &QNetworkReply::readyRead, this, &TNetworkReplyTimeout::slotReplyReadyRead);
    connect(reply, &QNetworkReply::errorOccurred, this, &TNetworkReplyTimeout::slotReplyFinished);
    connect(reply, &QNetworkReply::finished, this, &TNetworkReplyTimeout::slotReplyFinished);
    _timer.setInterval(interval_ms);
    _timer.start();
}

TNetworkReplyTimeout::~TNetworkReplyTimeout() = default;

QString TNetworkReplyTimeout::tag() const
{
    return QStringLiteral("TNetworkReplyTimeout");
}

void TNetworkReplyTimeout::slotTimeout()
{
    auto* reply = qobject_cast<QNetworkReply*>(parent());
    if (reply && reply->isRunning()) {
        if (_action == ABORT)
            reply->abort();
        else if (_action == CLOSE)
            reply->close();
    }
    _timer.stop();
    deleteLater();
}

void TNetworkReplyTimeout::slotReplyReadyRead()
{
    if (_timer.isActive())
        _timer.start();
}

void TNetworkReplyTimeout::slotReplyFinished()
{
    _timer.stop();
    deleteLater();
}

} // namespace ZData::SM
