#pragma once

#include "core/common/ITaggable.h"

#include <QDialog>
#include <QFile>
#include <QNetworkReply>
#include <QString>

class QBuffer;
class QCloseEvent;
class QNetworkAccessManager;

namespace Ui {
class BugReportUI;
}

// Modal dialog that packs the logs, the settings profiles and an info file into a ZIP archive in
// memory and posts it with the sender's contact to the maker's server. Deletes itself on close.
class BugReport : public QDialog, public ZCore::ITaggable {
    Q_OBJECT
    Q_INTERFACES(ZCore::ITaggable)

public:
    explicit BugReport(QWidget* parent = nullptr);
    ~BugReport() override;

    QString tag() const override;

    // Full path of the info file; empty until Send.
    QString infoFilePath() const { return _info_file.fileName(); }
    // The folder the info file is written to.
    static QString tempDir();

public slots:
    void slotSenderInfoChanged(const QString& new_text);
    void slotSend();
    void slotCompressorFinished(QBuffer* archive);
    void slotCompressorError(short error_code, QString archive_path);
    void slotRequestSent();
    void slotRequestError(QNetworkReply::NetworkError error);
    void slotCancel();

protected:
    // While the report is packed and sent the dialog stays: it restores the log file and locale and
    // closes itself when done.
    void closeEvent(QCloseEvent* event) override;

private:
    void initConnections();
    void createInfoFile();
    void switchLocaleForPacking();
    void restoreAfterPacking();
    // A failed packing or upload: enable the dialog again and warn without blocking.
    void keepForRetry(const QString& warning);

    QString _info_file_name = QStringLiteral("info");
    QString _info_file_suffix = QStringLiteral("txt");
    QString _archive_name = QStringLiteral("bugreport");
    QString _archive_suffix = QStringLiteral("zip");
    QString _saved_locale;
    QFile _info_file;
    Ui::BugReportUI* _ui = nullptr;
    QNetworkAccessManager* _network = nullptr; // child; kept for a retry
    bool _closing = false;
};
