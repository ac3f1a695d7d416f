/*
 * Manages the interface language: init collects the paths of the translation files named
 * prefix*.qm in the translation folder and connects the settings manager's generate, save and
 * restore signals. restoreSettings reads the language code from the General group and passes the
 * path built from it to loadLanguage. loadLanguage installs a new QTranslator only after it has
 * loaded, removes the previous one, has the translate registry retranslate, then emits
 * signalLoadedLang. saveSettings writes back the code recovered from the current file's path, so
 * trFilePath and languageFromPath must stay inverse to each other.
 */
#include "core/managers/MLocalization.h"

#include "core/common/EnumPrinter.h"
#include "core/common/Logger.h"
#include "core/common/Utility.h"
#include "core/common/modules/Path.h"
#include "core/managers/MSettings.h"
#include "core/managers/TranslateRegistry.h"
#include "core/managers/stm/ESettingsGroups.h"
#include "core/managers/stm/ZSettings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>

namespace ZCore {

namespace {

const QString QM_SUFFIX = QStringLiteral(".qm");
const QString LANGUAGE_KEY = QStringLiteral("language");
const QString LANGUAGE_NOTE = QStringLiteral("application currently supports following languages: ru, en");

// Loads exactly the given file: no search folder, no suffix, no shortened fallback names.
bool loadExactly(QTranslator& translator, const QString& path)
{
    return translator.load(path, QString(), QLatin1String(""), QLatin1String(""));
}

} // namespace

// With these defaults the default language file is ":/translation/quillon_en.qm".
MLocalization::MLocalization()
    : _tr_dir(QStringLiteral(":/translation")), _tr_file_prefix(QStringLiteral("quillon_")),
      _default_language(QStringLiteral("en"))
{
}

MLocalization::~MLocalization() = default;

QString MLocalization::tag() const
{
    return QStringLiteral("MLocalization");
}

bool MLocalization::init()
{
    Utility::logStep(tag(), "ZCore::MLocalization::init");
    const QDir dir(_tr_dir);
    // Cleared first so a second init call does not list every file twice.
    _translations.clear();
    // The filter becomes "quillon_*.qm"; only regular files are returned, sorted by name.
    const QStringList names =
        dir.entryList({_tr_file_prefix + QStringLiteral("*") + QM_SUFFIX}, QDir::Files, QDir::Name);
    for (const QString& name : names)
        _translations.append(dir.filePath(name));
    // An empty list is logged as critical but does not make init fail.
    if (_translations.isEmpty())
        ZCore::Utility::logLine(tag(), QtCriticalMsg, QStringLiteral(">> ") + qtTrId("wb_err_tr_files_lost"));

    MSettings& settings = MSettings::instance();
    // UniqueConnection keeps repeated init calls from connecting a slot more than once, so each
    // settings signal runs each handler a single time.
    connect(&settings, &MSettings::signalGenerateDefaultSettings, this,
            &MLocalization::generateDefaultSettings, Qt::UniqueConnection);
    connect(&settings, &MSettings::signalSaveCurrentSettings, this, &MLocalization::saveSettings,
            Qt::UniqueConnection);
    connect(&settings, &MSettings::signalRestoreCurrentSettings, this, &MLocalization::restoreSettings,
            Qt::UniqueConnection);
    return true;
}

QString MLocalization::trFilePath(const QString& language) const
{
    // For "ru" this yields ":/translation/quillon_ru.qm".
    return QStringLiteral("%1/%2%3.qm").arg(_tr_dir, _tr_file_prefix, language);
}

QString MLocalization::languageFromPath(const QString& path) const
{
    // Traces ":/translation/quillon_ru.qm": the text between the first prefix and the ".qm" after
    // it gives "ru". A path without the prefix or the suffix, the empty path included, gives an
    // empty string.
    const int prefix = path.indexOf(_tr_file_prefix);
    if (prefix < 0)
        return QString();
    const int start = prefix + _tr_file_prefix.size();
    const int end = path.indexOf(QM_SUFFIX, start);
    if (end < 0)
        return QString();
    return path.mid(start, end - start);
}

QStringList MLocalization::translations() const
{
    return _translations;
}

QString MLocalization::languageName(const QString& path) const
{
    // A local translator, never installed, so reading a file's name does not change the
    // application's language.
    QTranslator translator;
    if (path.isEmpty() || !loadExactly(translator, path))
        return QString();
    // Looks up the id-based string with no context inside that file only; a file that lacks it
    // yields an empty string.
    return translator.translate(nullptr, QT_TRID_NOOP("wb_tr_language"));
}

QString MLocalization::currentTrFile() const
{
    return _current_tr_file;
}

void MLocalization::loadDefaultLanguage()
{
    // Goes through the same checks as any other path, so a missing default file only produces a
    // warning.
    loadLanguage(trFilePath(_default_language));
}

void MLocalization::loadLanguage(const QString& path)
{
    if (path.isEmpty()) {
        Utility::logLine(tag(), QtWarningMsg, QStringLiteral(">> tried to load language using empty path"));
        return;
    }
    if (!UtilityModules::Path::fileExists(path)) {
        Logger::showWarningModeless(tag() + QStringLiteral(" >> ") +
                                    qtTrId("wb_err_missing_translation_file") + languageFromPath(path));
        return;
    }

    // A fresh translator: the one in use stays installed unless the new file loads.
    auto translator = std::make_unique<QTranslator>();
    if (!loadExactly(*translator, path)) {
        Utility::logLine(tag(), QtWarningMsg, QStringLiteral(">> target tr-file cannot be loaded: ") + path);
        return;
    }
    // The old translator is removed before the move below destroys it, so the application never
    // keeps a pointer to a deleted translator.
    if (_translator)
        QCoreApplication::removeTranslator(_translator.get());
    _translator = std::move(translator);
    _current_tr_file = path;
    QCoreApplication::installTranslator(_translator.get());
    // Retranslation runs after installation so registered objects read strings from the new file;
    // the signal comes last, once everything shows the new language.
    LM::TranslateRegistry::instance().slotRetranslate();
    emit signalLoadedLang();
}

void MLocalization::generateDefaultSettings()
{
    Utility::logStep(tag(), "ZCore::MLocalization::generateDefaultSettings", QtInfoMsg);
    // Writes the default code, not the language in use.
    if (!writeLanguage(_default_language))
        logNoStore(qtTrId("wb_err_cant_write_default_settings"));
}

void MLocalization::saveSettings()
{
    Utility::logStep(tag(), "ZCore::MLocalization::saveSettings", QtInfoMsg);
    // Before any file has loaded, the current path is empty and the stored code becomes empty.
    if (!writeLanguage(languageFromPath(_current_tr_file)))
        logNoStore(qtTrId("wb_err_cant_write_settings"));
}

void MLocalization::restoreSettings()
{
    Utility::logStep(tag(), "ZCore::MLocalization::restoreSettings", QtInfoMsg);
    // The entry is read from a copy, so the group switch does not touch the live profile.
    ZSettings copy;
    if (!MSettings::instance().copySettingsTo(&copy)) {
        ZCore::Utility::logLine(tag(), QtWarningMsg, QStringLiteral(">> no settings loaded"));
        return;
    }
    copy.beginGroup(EnumPrinter::toString(ESettingsGroups::General));
    const YAML::Node node = copy.value(LANGUAGE_KEY);
    copy.endGroup();
    // A missing, null or non-scalar entry counts as no choice.
    const QString language = node.IsScalar() ? node.as<QString>(_default_language) : _default_language;
    // An unknown code makes loadLanguage warn about a missing file and keep the current language.
    loadLanguage(trFilePath(language));
}

bool MLocalization::writeLanguage(const QString& language)
{
    // Note and value go into the live profile; without one, nothing is written and the caller logs
    // the failure.
    ZSettings* settings = MSettings::instance().settings();
    if (!settings)
        return false;
    settings->beginGroup(EnumPrinter::toString(ESettingsGroups::General));
    settings->setNote(LANGUAGE_KEY, LANGUAGE_NOTE);
    settings->setValue(LANGUAGE_KEY, language);
    settings->endGroup();
    return true;
}

void MLocalization::logNoStore(const QString& text) const
{
    ZCore::Utility::logLine(tag(), QtCriticalMsg, QStringLiteral(">> ") + text);
}

} // namespace ZCore
