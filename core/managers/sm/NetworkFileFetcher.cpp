/*
 * Downloads one URL with a single GET into either a caller's device or a QSaveFile it owns. A
 * fetch call prepares the output, then startDownload sends the request and wires the reply to the
 * slots. _started stays true from there until endWith emits the end signal. An error reply ends
 * the fetch in slotProcessReplyError. A good reply is read whole in slotDownloadFinished, checked
 * against the optional digest, and written by writeOutput. Both writeOutput and dropOutput leave
 * _output_device null.
 */
#include "core/managers/sm/NetworkFileFetcher.h"

#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/managers/sm/TNetworkReplyTimeout.h"

#include <QCryptographicHash>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>

namespace ZData::SM {

// The time-out stays off until setUseReplyTimeout(true) is called; the interval starts at the
// watcher's default of 10000 ms.
NetworkFileFetcher::NetworkFileFetcher()
    : _net_manager(std::make_unique<QNetworkAccessManager>()),
      _reply_timeout_ms(TNetworkReplyTimeout::DEFAULT_INTERVAL_MS)
{
}

NetworkFileFetcher::~NetworkFileFetcher()
{
    // The manager deletes a running reply with it; its last signals must not reach this
    // half-destroyed object.
    if (_current_reply)
        disconnect(_current_reply, nullptr, this, nullptr);
}

QString NetworkFileFetcher::tag() const
{
    return QStringLiteral("NetworkFileFetcher");
}

void NetworkFileFetcher::fetch(const QString& url, QIODevice* output_device)
{
    if (_started) {
        // The running download still ends with its own signal; this call ends with a failure.
        Z_ASSERT(false);
        failToStart(EFailure::NETWORK);
        return;
    }
    Z_ASSERT((output_device) != nullptr);
    if (!output_device) {
        failToStart(EFailure::OUTPUT);
        return;
    }
    // A device fetch writes straight into the caller's device with no digest check, so no owned
    // file or expected hash may remain from an earlier fetch.
    _output_file.reset();
    _expected_hash.clear();
    _output_device = output_device;
    if (!_output_device->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ZCore::Utility::logLine(tag(), QtWarningMsg,
                                QStringLiteral(">> failed to open output device: ") +
                                    _output_device->errorString());
        _output_device = nullptr;
        failToStart(EFailure::OUTPUT);
        return;
    }
    startDownload(url);
}

void NetworkFileFetcher::fetch(const QString& url, const QString& file_path)
{
    // An empty expected hash turns off the digest check in slotDownloadFinished.
    fetch(url, QByteArray(), file_path);
}

void NetworkFileFetcher::fetch(const QString& url, const QByteArray& expected_hash, const QString& file_path)
{
    if (_started) {
        Z_ASSERT(false);
        failToStart(EFailure::NETWORK);
        return;
    }
    if (file_path.isEmpty()) {
        ZCore::Utility::logLine(tag(), QtWarningMsg, QStringLiteral(">> given file path is empty"));
        failToStart(EFailure::OUTPUT);
        return;
    }
    // The temporary file is made now, so that a folder that cannot take the file fails at once.
    auto file = std::make_unique<QSaveFile>(file_path);
    if (!file->open(QIODevice::WriteOnly)) {
        ZCore::Utility::logLine(tag(), QtWarningMsg,
                                QStringLiteral(">> failed to use given path as an output file: ") +
                                    file_path);
        failToStart(EFailure::OUTPUT);
        return;
    }
    // _output_device points into the owned QSaveFile, so writeOutput or dropOutput always drops
    // both together.
    _output_file = std::move(file);
    _output_device = _output_file.get();
    _expected_hash = expected_hash;
    startDownload(url);
}

void NetworkFileFetcher::startDownload(const QString& url)
{
    Z_ASSERT((_net_manager) != nullptr);
    // _started is set and the failure cleared before the request goes out, so a fetch during this
    // download is refused.
    _started = true;
    _last_failure = EFailure::NONE;
    _current_reply = _net_manager->get(QNetworkRequest(QUrl(url)));
    // The watcher takes the reply as its parent and deletes itself, so no pointer to it is kept
    // here. Its abort reaches slotProcessReplyError as an error.
    if (_use_reply_timeout)
        new TNetworkReplyTimeout(_current_reply, _reply_timeout_ms, TNetworkReplyTimeout::ABORT);
    connect(_current_reply, &QNetworkReply::errorOccurred, this, &NetworkFileFetcher::slotProcessReplyError);
    connect(_current_reply, &QNetworkReply::downloadProgress, this,
            &NetworkFileFetcher::slotProcessReplyDownloadProgress);
    // finished also follows an error; slotDownloadFinished then returns early, so each download
    // ends once.
    connect(_current_reply, &QNetworkReply::finished, this, &NetworkFileFetcher::slotDownloadFinished);
}

void NetworkFileFetcher::slotProcessReplyError(QNetworkReply::NetworkError error)
{
    Q_UNUSED(error)
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    // A late signal from a reply that is no longer _current_reply is ignored.
    if (!reply || reply != _current_reply)
        return;
    ZCore::Utility::logLine(tag(), QtWarningMsg, QStringLiteral(">> error text: ") + reply->errorString());
    // The reply is still inside its own signal, so it is deleted from the event loop rather than
    // at once.
    reply->deleteLater();
    dropOutput();
    endWith(false, EFailure::NETWORK);
}

void NetworkFileFetcher::slotProcessReplyDownloadProgress(qlonglong received_bytes, qlonglong total_bytes)
{
    // Without an announced size there is no meaningful percentage.
    if (total_bytes <= 0)
        return;
    // For example, 512 of 2048 bytes gives 25.0, a percentage rather than a fraction.
    emit signalProgress(static_cast<double>(received_bytes) / static_cast<double>(total_bytes) * 100.0);
}

void NetworkFileFetcher::slotDownloadFinished()
{
    Z_ASSERT((_current_reply) != nullptr);
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply || reply != _current_reply)
        return;
    // A failed reply has already ended the download in slotProcessReplyError.
    if (reply->error() != QNetworkReply::NoError)
        return;

    // The whole body is taken at once and hashed before any byte reaches the output, so a mismatch
    // writes nothing.
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    // _output_device is a QPointer, so it reads null here if the caller's device was destroyed
    // during the download.
    if (!_output_device) {
        dropOutput();
        endWith(false, EFailure::OUTPUT);
        return;
    }
    if (!_expected_hash.isEmpty() &&
        !ZCore::Utility::checkHash(body, _expected_hash, QCryptographicHash::Sha256)) {
        ZCore::Utility::logLine(tag(), QtWarningMsg, QStringLiteral(">> failed to correctly download file."));
        dropOutput();
        endWith(false, EFailure::DIGEST_MISMATCH);
        return;
    }
    const bool written = writeOutput(body);
    endWith(written, written ? EFailure::NONE : EFailure::OUTPUT);
}

bool NetworkFileFetcher::writeOutput(const QByteArray& body)
{
    // A short write counts as failure: writing 900 of 1000 bytes makes written false.
    bool written = _output_device->write(body) == body.size();
    if (_output_file) {
        // An explicit flush: commit() does not see a failure of the last buffered write. On any
        // failure the temporary file goes and the target stays as it was.
        written = written && _output_file->flush();
        if (written)
            written = _output_file->commit();
        else
            _output_file->cancelWriting();
        if (!written)
            ZCore::Utility::logLine(tag(), QtWarningMsg,
                                    QStringLiteral(">> failed to write downloaded file: ") +
                                        _output_file->errorString());
        _output_file.reset();
        _output_device = nullptr;
        return written;
    }
    if (!written)
        ZCore::Utility::logLine(tag(), QtWarningMsg,
                                QStringLiteral(">> failed to write downloaded file: ") +
                                    _output_device->errorString());
    // A caller's device is closed but not deleted, because the caller owns it.
    _output_device->close();
    _output_device = nullptr;
    return written;
}

void NetworkFileFetcher::dropOutput()
{
    if (_output_file) {
        _output_file->cancelWriting();
        _output_file.reset(); // removes the temporary file
    } else if (_output_device && _output_device->isOpen()) {
        _output_device->close();
    }
    _output_device = nullptr;
}

void NetworkFileFetcher::endWith(bool finished, EFailure failure)
{
    _started = false;
    _last_failure = finished ? EFailure::NONE : failure;
    _expected_hash.clear();
    if (finished)
        emit signalFinished();
    else
        emit signalFailed();
}

void NetworkFileFetcher::failToStart(EFailure failure)
{
    _last_failure = failure;
    // Because the call is queued, signalFailed is emitted only after the fetch call has returned,
    // never from inside it.
    QMetaObject::invokeMethod(this, &NetworkFileFetcher::signalFailed, Qt::QueuedConnection);
}

} // namespace ZData::SM
