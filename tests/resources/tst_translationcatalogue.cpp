/*
 * Cross-checks the Qt Linguist .ts catalogues against the ids that the code and forms use.
 * readCatalogue turns a catalogue into a map from message id to translation and finished flag, and
 * also records repeated ids and XML errors. idsUsedInSources collects literal qtTrId and
 * QT_TRID_NOOP ids from the sources, then adds form strings through idsUsedInForms. placeholders
 * reduces a text to its sorted, distinct %n markers. The tests require every used id to be present
 * and finished, the English and Russian catalogues to hold the same ids and markers, and the
 * compiled .qm resources to return the same texts as the sources.
 */
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>
#include <algorithm>

namespace {

// finished is true only when the translation element has no type attribute at all, so any typed
// entry counts as untranslated.
struct Message {
    QString translation;
    bool finished = false;
};

// error stays empty after a successful read; otherwise it holds the open failure or the XML
// reader's message.
struct Catalogue {
    QMap<QString, Message> messages;
    QStringList duplicates;
    QString error;
};

QString tsPath(const QString& language)
{
    return QStringLiteral(TQS_SOURCE_DIR "/resources/translations/quillon_%1.ts").arg(language);
}

Catalogue readCatalogue(const QString& path)
{
    Catalogue catalogue;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        catalogue.error = QStringLiteral("cannot open ") + path;
        return catalogue;
    }
    QXmlStreamReader xml(&file);
    QString id;
    // Only start elements matter. A message element makes its id current and gives it a fresh
    // Message; a repeated id is listed in duplicates and replaces the earlier entry. A later
    // translation element fills the entry of the current id.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("message")) {
            id = xml.attributes().value(QLatin1String("id")).toString();
            if (catalogue.messages.contains(id))
                catalogue.duplicates.append(id);
            catalogue.messages.insert(id, Message());
        } else if (xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            Message& message = catalogue.messages[id];
            // readElementText consumes through the end tag, so the loop resumes after the
            // translation.
            message.translation = xml.readElementText();
            message.finished = type.isEmpty();
        }
    }
    // Messages read before a parse error stay in the result next to the error text.
    if (xml.hasError())
        catalogue.error = xml.errorString();
    return catalogue;
}

// The distinct %1, %2 ... markers of a text, sorted: each must be filled by the same arg() call in
// every language.
QStringList placeholders(const QString& text)
{
    // Keeps the first occurrence of each marker and sorts by the number after %, not as text. '%10
    // and %9' gives %9, %10, whereas a string sort would give %10, %9. A percent sign followed by
    // a space is not a marker.
    static const QRegularExpression marker(QStringLiteral("%(\\d+)"));
    QStringList found;
    for (auto it = marker.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (!found.contains(match.captured(0)))
            found.append(match.captured(0));
    }
    std::sort(found.begin(), found.end(),
              [](const QString& a, const QString& b) { return a.midRef(1).toInt() < b.midRef(1).toInt(); });
    return found;
}

// The ids of the Designer forms: uic compiles with --idbased, so the text of every translatable <string>
// (one without notr="true") is handed to qtTrId. An empty string is no id.
void idsUsedInForms(QSet<QString>& ids)
{
    // Scans .ui files under app and ui; an unreadable file is skipped without failing.
    for (const char* folder : {"app", "ui"}) {
        QDirIterator it(QStringLiteral(TQS_SOURCE_DIR "/") + QLatin1String(folder), {QStringLiteral("*.ui")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            QXmlStreamReader xml(&file);
            while (!xml.atEnd()) {
                xml.readNext();
                if (!xml.isStartElement() || xml.name() != QLatin1String("string"))
                    continue;
                // Only the exact value "true" excludes a string; any other value, or no attribute,
                // keeps it translatable.
                const bool translatable =
                    xml.attributes().value(QLatin1String("notr")) != QLatin1String("true");
                // readElementText returns the string's text, so <string>wb_x</string> adds wb_x.
                const QString text = xml.readElementText();
                if (translatable && !text.isEmpty())
                    ids.insert(text);
            }
        }
    }
}

// Every literal ID handed to qtTrId or marked with QT_TRID_NOOP in the application's sources.
QSet<QString> idsUsedInSources()
{
    // Captures a first argument that is a string literal, e.g. qtTrId("wb_units_kilo") or
    // QT_TRID_NOOP( "x" ) gives the text inside the quotes; an id passed through a variable is not
    // seen.
    static const QRegularExpression pattern(
        QStringLiteral("\\b(?:qtTrId|QT_TRID_NOOP)\\s*\\(\\s*\"([^\"]*)\""));
    QSet<QString> ids;
    for (const char* folder : {"app", "core", "charts", "ui"}) {
        QDirIterator it(QStringLiteral(TQS_SOURCE_DIR "/") + QLatin1String(folder),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            auto matches = pattern.globalMatch(text);
            while (matches.hasNext())
                ids.insert(matches.next().captured(1));
        }
    }
    // Form ids join the same set, so an id used in both code and forms counts once.
    idsUsedInForms(ids);
    return ids;
}

} // namespace

class TestTranslationCatalogue : public QObject {
    Q_OBJECT

private slots:
    void extractionSeesKnownUses()
    {
        const QSet<QString> used = idsUsedInSources();
        // These ids must be found; without this check, a scan that found nothing would let
        // catalogueIsComplete pass its missing-id check.
        for (const char* id : {"wb_units_kilo", "wb_tr_language", "wb_err_settings_failed_flush",
                               "wb_menu_show_tt", "wb_psettings_theme_dark"})
            QVERIFY2(used.contains(QLatin1String(id)), id);
        // Literal texts of a form are no ids.
        for (const char* literal : {"N/A", "x.x.x", "DEVICE_NAME"})
            QVERIFY2(!used.contains(QLatin1String(literal)), literal);
    }

    void catalogueIsComplete_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("ru") << "ru";
    }

    void catalogueIsComplete()
    {
        QFETCH(QString, language);
        // Read and XML errors fail first, because a partial map would misreport missing ids.
        const Catalogue catalogue = readCatalogue(tsPath(language));
        QVERIFY2(catalogue.error.isEmpty(), qPrintable(catalogue.error));
        QVERIFY2(catalogue.duplicates.isEmpty(), qPrintable(catalogue.duplicates.join(", ")));

        QStringList missing;
        QStringList untranslated;
        // missing lists used ids absent from the catalogue; untranslated lists catalogue entries
        // that are unfinished or empty, including entries no longer used.
        for (const QString& id : idsUsedInSources()) {
            if (!catalogue.messages.contains(id))
                missing.append(id);
        }
        for (auto it = catalogue.messages.cbegin(); it != catalogue.messages.cend(); ++it) {
            if (!it->finished || it->translation.isEmpty())
                untranslated.append(it.key());
        }
        // Set iteration order is arbitrary, so sorting gives a stable failure message.
        missing.sort();
        untranslated.sort();
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("missing: ") + missing.join(", ")));
        QVERIFY2(untranslated.isEmpty(),
                 qPrintable(QStringLiteral("untranslated: ") + untranslated.join(", ")));
    }

    void cataloguesHoldTheSameIds()
    {
        // QMap::keys comes out sorted, so comparing the two lists checks the same id set without a
        // further sort.
        const QStringList english = readCatalogue(tsPath("en")).messages.keys();
        const QStringList russian = readCatalogue(tsPath("ru")).messages.keys();
        QVERIFY(!english.isEmpty());
        QCOMPARE(russian, english);
    }

    void placeholderMarkers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("markers");
        QTest::newRow("none") << "plain text" << QStringList{};
        // The rows pin the helper's rules: repeats collapse, order follows the number, two-digit
        // markers sort numerically, and a bare percent sign is no marker.
        QTest::newRow("reordered") << "%2 then %1, %2 again" << QStringList{"%1", "%2"};
        QTest::newRow("two digits") << "%10 and %9" << QStringList{"%9", "%10"};
        QTest::newRow("percent sign") << "100 % of %1" << QStringList{"%1"};
    }

    void placeholderMarkers()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, markers);
        QCOMPARE(placeholders(text), markers);
    }

    // A translation that drops or adds a marker shows a raw "%2" or loses a value at run time.
    void cataloguesHoldTheSamePlaceholders()
    {
        const Catalogue english = readCatalogue(tsPath("en"));
        const Catalogue russian = readCatalogue(tsPath("ru"));
        QVERIFY(english.error.isEmpty());
        QVERIFY(russian.error.isEmpty());
        // Pins one known two-marker message, which shows the read yields real texts before the
        // bulk comparison.
        QCOMPARE(placeholders(english.messages.value("wb_err_settings_parsing_failed").translation),
                 (QStringList{"%1", "%2"}));
        QStringList differing;
        for (auto it = english.messages.cbegin(); it != english.messages.cend(); ++it) {
            const QStringList ours = placeholders(it->translation);
            // An id missing from the Russian catalogue yields an empty Message, so its markers
            // compare as none; ids found only in Russian are not visited.
            const QStringList theirs = placeholders(russian.messages.value(it.key()).translation);
            if (ours != theirs)
                differing
                    << QStringLiteral("%1 (en %2, ru %3)").arg(it.key(), ours.join(' '), theirs.join(' '));
        }
        QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QStringLiteral("; "))));
    }

    void compiledCatalogueMatchesSource_data() { catalogueIsComplete_data(); }

    void compiledCatalogueMatchesSource()
    {
        QFETCH(QString, language);
        QTranslator translator;
        // Each id from the source catalogue is looked up in the compiled .qm with a null context
        // and must give the same text, so a stale .qm fails.
        QVERIFY(translator.load(QStringLiteral(":/translation/quillon_%1.qm").arg(language)));
        const Catalogue catalogue = readCatalogue(tsPath(language));
        for (auto it = catalogue.messages.cbegin(); it != catalogue.messages.cend(); ++it) {
            const QByteArray id = it.key().toUtf8();
            QCOMPARE(translator.translate(nullptr, id.constData()), it->translation);
        }
    }
};

// QTEST_GUILESS_MAIN uses a QCoreApplication, which is enough because no widgets are created.
QTEST_GUILESS_MAIN(TestTranslationCatalogue)
#include "tst_translationcatalogue.moc"
