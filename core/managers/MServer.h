#pragma once

#include "core/common/IInitializable.h"
#include "core/common/ISettingsRestorable.h"
#include "core/common/TSingleton.h"
#include "core/common/TVersion.h"

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSslError>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QNetworkAccessManager;

namespace ZData {

namespace DM {
class CommandQueueElem;
}

// One form post to the maker's server, kept with its reply so that a retry repeats exactly it.
struct TServerRequest {
    int command = -1;
    QUrl url;
    QList<QPair<QString, QString>> form;
    int attempt = 0; // 0 for the first post
    // The queue element that waits for this request; null for the direct posts.
    QPointer<DM::CommandQueueElem> element;
};

// Client of the maker's web server: the newest firmware version of the instrument, its firmware
// image, the report of the installed version and the bug-report address. Every request is a form
// posted to "update.php" and answered with "#OK:" or "#Error: " text; a failed post is repeated
// twice, a reply silent for the reply time-out is aborted. Reached through the server
// pseudo-commands of the command queue and by direct calls of the device manager; the queue element
// of a request is finished once that request has ended, whatever its result, after signalGotReply.
class MServer : public QObject,
                public ZCore::TSingleton<MServer>,
                public ZCore::IInitializable,
                public ZCore::ISettingsRestorable {
    Q_OBJECT
    friend class ZCore::TSingleton<MServer>;

public:
    using Form = QList<QPair<QString, QString>>;
    using NetworkCheck = std::function<bool()>;

    static constexpr int MAX_ATTEMPTS = 3;
    static constexpr int RETRY_INTERVAL_MS = 5000;
    static constexpr int REPLY_TIMEOUT_MS = 10000;

    ~MServer() override;

    QString tag() const override;
    // Builds the script addresses from the server host, creates the network access; always true.
    bool init() override;

    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

    void requestActualVersion();
    void requestUpdate();
    void sendActualVersion(const ZCore::TVersion& version);

    void postRequest(int command, const QUrl& url, const Form& form, int attempt);
    // Parses _last_reply into _last_command and _last_message.
    void extractReplyData();

    int lastCommand() const { return _last_command; }
    const QString& lastMessage() const { return _last_message; }
    const QByteArray& updateData() const { return _update_data; }
    static QString bugReportUrl();
    QUrl updateUrl() const { return _update_url; }
    // The given path on the server host, with the scheme of the other addresses; invalid when the
    // host is.
    QUrl urlOnServer(const QString& path) const;

    // Set before init from the launch option "force_http".
    void setForceHttp(bool force_http) { _force_http = force_http; }
    // Name or address of the maker's server, with an optional ":port"; a text that is not a plain
    // host is refused with a warning and the current one stays. Rebuilds the addresses.
    bool setServerHost(const QString& host);
    QString serverHost() const { return _server_host; }
    static QString defaultServerHost();

    // Seams: whether the network counts as reachable, and the intervals.
    void setNetworkCheck(NetworkCheck check);
    void setRetryIntervalMs(int interval_ms) { _retry_interval_ms = interval_ms; }
    void setReplyTimeoutMs(int interval_ms) { _reply_timeout_ms = interval_ms; }

signals:
    void signalDisabledUpdate();
    void signalSentRequest();
    void signalGotReply();

public slots:
    void slotPrepareProcessData(DM::CommandQueueElem* current_process);
    void slotProcessSslErrors(QNetworkReply* reply, QList<QSslError> errors);
    void slotProcessReply();
    void handleServerCommand();
    void slotProcessReplyError(QNetworkReply::NetworkError error);

private:
    MServer();

    // The three requests; a queue element given here is finished once its request has ended.
    void requestActualVersionFor(DM::CommandQueueElem* element);
    void requestUpdateFor(DM::CommandQueueElem* element);
    void sendActualVersionFor(const ZCore::TVersion& version, DM::CommandQueueElem* element);
    void post(const TServerRequest& request);
    TServerRequest makeRequest(int command, const Form& form, DM::CommandQueueElem* element) const;
    Form versionForm() const;
    Form updateForm() const;
    Form reportForm(const ZCore::TVersion& version) const;
    TServerRequest requestOf(const QNetworkReply* reply) const;
    void finishElement(const QPointer<DM::CommandQueueElem>& element);
    bool isNetworkAccessible();
    // Made on first use after init: the first network access manager of the process loads Qt's bearer
    // plugins and starts their threads, which the start-up need not wait for.
    QNetworkAccessManager* netManager();
    void rebuildUrls();
    bool writeServerHost(const QString& host);
    void log(QtMsgType type, const QString& text) const;

    int _last_command = -1;
    QByteArray _last_reply;
    QString _last_message;
    QByteArray _update_data;
    std::unique_ptr<QNetworkAccessManager> _net_manager;
    bool _net_enabled = false;
    TServerRequest _current_request;

    bool _force_http = false;
    QString _server_host;
    QUrl _base_url;
    QUrl _update_url;
    QUrl _bug_report_url;
    NetworkCheck _network_check;
    int _retry_interval_ms = RETRY_INTERVAL_MS;
    int _reply_timeout_ms = REPLY_TIMEOUT_MS;
};

} // namespace ZData

Q_DECLARE_METATYPE(ZData::TServerRequest)
