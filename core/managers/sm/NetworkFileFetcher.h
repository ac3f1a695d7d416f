#pragma once

#include "core/common/ITaggable.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <memory>

class QIODevice;
class QSaveFile;
class QNetworkAccessManager;

namespace ZData::SM {

// One HTTP GET into a file or any writable device, with progress in percent, an optional SHA-256
// check of the body before anything is written, and an optional no-data time-out. Every fetch call
// ends in exactly one of signalFinished or signalFailed, also when the download cannot start or is
// refused because another is still running; after its end a fetcher can download again.
class NetworkFileFetcher : public QObject, public ZCore::ITaggable {
    Q_OBJECT
    Q_INTERFACES(ZCore::ITaggable)

public:
    // Why the last fetch ended in signalFailed.
    enum class EFailure {
        NONE,
        // No reply, an error reply, a time-out or a fetch refused while another runs.
        NETWORK,
        // The body did not have the expected digest; nothing was written.
        DIGEST_MISMATCH,
        // The output could not be opened or written.
        OUTPUT,
    };

    NetworkFileFetcher();
    ~NetworkFileFetcher() override;

    QString tag() const override;

    void setUseReplyTimeout(bool use_reply_timeout) { _use_reply_timeout = use_reply_timeout; }
    void setReplyTimeoutMs(int interval_ms) { _reply_timeout_ms = interval_ms; }

    // The device is opened write-only and truncated; it must outlive the download.
    void fetch(const QString& url, QIODevice* output_device);
    // The body goes to a temporary file beside the target, which replaces the target only after a
    // complete download (and a matching digest): a failed download leaves the earlier file as it was.
    void fetch(const QString& url, const QString& file_path);
    // expected_hash: lower-case hexadecimal SHA-256 digest the body must have.
    void fetch(const QString& url, const QByteArray& expected_hash, const QString& file_path);

    EFailure lastFailure() const { return _last_failure; }

signals:
    void signalFailed();
    void signalProgress(double progress);
    void signalFinished();

public slots:
    void slotProcessReplyError(QNetworkReply::NetworkError error);
    void slotProcessReplyDownloadProgress(qlonglong received_bytes, qlonglong total_bytes);
    void slotDownloadFinished();

private:
    void startDownload(const QString& url);
    // A fetch that cannot start still ends in signalFailed, from the event loop.
    void failToStart(EFailure failure);
    // Writes the body in one piece and closes the output; false when it did not all get there.
    bool writeOutput(const QByteArray& body);
    // Closes the output without keeping anything of the download; ends the running fetch.
    void dropOutput();
    void endWith(bool finished, EFailure failure = EFailure::NONE);

    std::unique_ptr<QNetworkAccessManager> _net_manager;
    QPointer<QNetworkReply> _current_reply;
    bool _started = false;
    QPointer<QIODevice> _output_device;
    std::unique_ptr<QSaveFile> _output_file;
    QByteArray _expected_hash;
    bool _use_reply_timeout = false;
    int _reply_timeout_ms;
    EFailure _last_failure = EFailure::NONE;
};

} // namespace ZData::SM
