#include "core/managers/MLocalization.h"

#include "core/common/Utility.h"
#include "core/managers/TranslateRegistry.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace ZCore {

namespace {

const QString QM_SUFFIX = QStringLiteral(".qm");

// Loads exactly the given file: no search folder, no suffix, no shortened fallback names.
bool loadExactly(QTranslator& translator, const QString& path)
{
    return translator.load(path, QString(), QLatin1String(""), QLatin1String(""));
}

} // namespace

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
    _translations.clear();
    const QStringList names =
        dir.entryList({_tr_file_prefix + QStringLiteral("*") + QM_SUFFIX}, QDir::Files, QDir::Name);
    for (const QString& name : names)
        _translations.append(dir.filePath(name));
    if (_translations.isEmpty())
        qCritical().noquote().nospace() << tag() << " "
                                        << ">> " << qtTrId("wb_err_tr_files_lost");
    return true;
}

QString MLocalization::trFilePath(const QString& language) const
{
    return QStringLiteral("%1/%2%3.qm").arg(_tr_dir, _tr_file_prefix, language);
}

QString MLocalization::languageFromPath(const QString& path) const
{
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
    QTranslator translator;
    if (path.isEmpty() || !loadExactly(translator, path))
        return QString();
    return translator.translate(nullptr, QT_TRID_NOOP("wb_tr_language"));
}

QString MLocalization::currentTrFile() const
{
    return _current_tr_file;
}

void MLocalization::loadDefaultLanguage()
{
    loadLanguage(trFilePath(_default_language));
}

void MLocalization::loadLanguage(const QString& path)
{
    if (path.isEmpty()) {
        qWarning().noquote().nospace() << tag() << " "
                                       << ">> tried to load language using empty path";
        return;
    }
    if (!QFileInfo(path).isFile()) {
        qWarning().noquote().nospace()
            << tag() << " "
            << ">> " << qtTrId("wb_err_missing_translation_file") << languageFromPath(path);
        return;
    }

    if (_translator)
        QCoreApplication::removeTranslator(_translator.get());
    else
        _translator = std::make_unique<QTranslator>();

    if (!loadExactly(*_translator, path)) {
        qWarning().noquote().nospace() << tag() << " "
                                       << ">> target tr-file cannot be loaded: " << path;
        return;
    }
    _current_tr_file = path;
    QCoreApplication::installTranslator(_translator.get());
    LM::TranslateRegistry::instance().slotRetranslate();
    emit signalLoadedLang();
}

void MLocalization::generateDefaultSettings()
{
    Utility::logStep(tag(), "ZCore::MLocalization::generateDefaultSettings", QtInfoMsg);
}

void MLocalization::saveSettings()
{
    Utility::logStep(tag(), "ZCore::MLocalization::saveSettings", QtInfoMsg);
}

void MLocalization::restoreSettings()
{
    Utility::logStep(tag(), "ZCore::MLocalization::restoreSettings", QtInfoMsg);
}

} // namespace ZCore
