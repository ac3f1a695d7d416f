#pragma once

#include "core/common/IInitializable.h"
#include "core/common/ISettingsRestorable.h"
#include "core/common/TSingleton.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <memory>

namespace ZCore {

// Lists the compiled translation files, installs the one of the chosen language and announces it.
class MLocalization : public QObject,
                      public TSingleton<MLocalization>,
                      public IInitializable,
                      public ISettingsRestorable {
    Q_OBJECT
    friend class TSingleton<MLocalization>;

public:
    ~MLocalization() override;

    QString tag() const override;
    bool init() override;

    QString trFilePath(const QString& language) const;
    QString languageFromPath(const QString& path) const;
    QStringList translations() const;
    QStringList getTrFiles() const { return translations(); }
    // The file's own name of its language; empty when the file cannot be loaded.
    QString languageName(const QString& path) const;
    QString currentTrFile() const;

    void loadDefaultLanguage();
    void loadLanguage(const QString& path);

    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

signals:
    void signalLoadedLang();

private:
    MLocalization();

    // Writes the language and its note into the live profile; false when there is none.
    bool writeLanguage(const QString& language);
    void logNoStore(const QString& text) const;

    QString _tr_dir;
    QString _tr_file_prefix;
    QString _default_language;
    QStringList _translations;
    QString _current_tr_file;
    std::unique_ptr<QTranslator> _translator;
};

} // namespace ZCore
