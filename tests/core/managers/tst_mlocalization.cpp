/*
 * Tests the localization manager against the compiled translation resources. It checks that
 * catalogue files are listed, that paths map to language codes and names, that the application's
 * translator is switched, and that the shared text registry is filled; REGISTRY_TEXTS pairs each
 * registry field with its expected English and Russian text. The test functions run in declaration
 * order and share singleton state, so later cases rely on earlier ones. The registry is checked
 * empty before any load, the missing-file case expects the English language left by the switching
 * case, and restoreWithoutProfileKeepsLanguage must run before openLiveProfile creates a settings
 * profile. Warning boxes go to a recording presenter installed once for the whole run, and log
 * output is checked through a capture object.
 */
#include "core/common/EDeviceClasses.h"
#include "core/configurator/AppConfigurator.h"
#include "core/configurator/ServicesRepo.h"
#include "core/managers/MLocalization.h"
#include "core/managers/MSettings.h"
#include "core/managers/TranslateRegistry.h"
#include "core/managers/stm/ZSettings.h"

#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using ZCore::MLocalization;
using ZCore::MSettings;
using ZCore::ZSettings;
using ZCore::LM::TranslateRegistry;

namespace {

// One row of the expected-text table: the field name used in failure messages, a pointer to the
// registry member to read, and its UTF-8 text for each language.
struct RegistryText {
    const char* field;
    // A pointer-to-member lets compareRegistry read any field of the singleton with
    // registry.*member without naming that field in code.
    QString TranslateRegistry::*member;
    const char* english;
    const char* russian;
};

// Builds a RegistryText from one registry field name. It stringifies the name with # for the label
// and takes &TranslateRegistry::name for the pointer, so the label and the member cannot drift
// apart.
#define TEXT(name, en, ru)                                                                                   \
    RegistryText                                                                                             \
    {                                                                                                        \
#name, &TranslateRegistry::name, en, ru                                                              \
    }

// Expected texts for each registry field this test checks: english is what the English catalogue
// must give and russian what the Russian one must give. registryIsEmptyBeforeLoad pins the row
// count, so adding a row means updating that count.
const RegistryText REGISTRY_TEXTS[] = {
    TEXT(units_pico, "p", "п"),
    TEXT(units_nano, "n", "н"),
    TEXT(units_micro, "μ", "мк"),
    TEXT(units_milli, "m", "м"),
    TEXT(units_kilo, "k", "к"),
    TEXT(units_mega, "M", "М"),
    TEXT(units_giga, "G", "Г"),
    TEXT(units_tera, "T", "Т"),
    TEXT(units_peta, "P", "П"),
    TEXT(units_exa, "E", "Э"),
    TEXT(units_celcius, "°C", "°C"),
    TEXT(units_decibel, "dB", "дБ"),
    TEXT(units_decibel_milli_watt, "dBm", "дБм"),
    TEXT(units_degree, "°", "°"),
    TEXT(units_farad, "F", "Ф"),
    TEXT(units_henry, "H", "Гн"),
    TEXT(units_hertz, "Hz", "Гц"),
    TEXT(units_meter, "m", "м"),
    TEXT(units_ohm, "Ohm", "Ом"),
    TEXT(units_pascal, "Pa", "Па"),
    TEXT(units_second, "s", "с"),
    TEXT(units_siemens, "S", "См"),
    TEXT(units_volt, "V", "В"),
    TEXT(units_kilo_hertz, "kHz", "кГц"),
    TEXT(units_mega_hertz, "MHz", "МГц"),
    TEXT(units_giga_hertz, "GHz", "ГГц"),
    TEXT(units_nano_henry, "nH", "нГн"),
    TEXT(units_micro_henry, "μH", "мкГн"),
    TEXT(units_pico_farad, "pF", "пФ"),
    TEXT(units_nano_farad, "nF", "нФ"),
    TEXT(units_milli_siemens, "mS", "мСм"),
    TEXT(units_decibel_per_meter, "dB/m", "дБ/м"),
    TEXT(units_pico_second, "ps", "пс"),
    TEXT(units_nano_second, "ns", "нс"),
    TEXT(units_milli_volt, "mV", "мВ"),
    TEXT(units_milli_pascal, "mPa", "мПа"),
    TEXT(axis_title_angle, "Angle", "Угол"),
    TEXT(axis_title_distance, "Distance", "Расстояние"),
    TEXT(axis_title_frequency, "Frequency", "Частота"),
    TEXT(axis_title_height, "Height", "Высота"),
    TEXT(axis_title_level, "Level", "Уровень"),
    TEXT(axis_title_log_magnitude, "Power", "Мощность"),
    TEXT(axis_title_magnitude, "Magnitude", "Модуль"),
    TEXT(axis_title_pressure, "Pressure", "Давление"),
    TEXT(axis_title_resistance_short, "R", "R"),
    TEXT(axis_title_s21, "S21", "S21"),
    TEXT(axis_title_swr, "SWR", "КСВ"),
    TEXT(axis_title_temperature, "Temperature", "Температура"),
    TEXT(axis_title_time, "Time", "Время"),
    TEXT(axis_title_voltage, "Voltage", "Напряжение"),
    TEXT(axis_title_time_copy, "Time", "Время"),
    TEXT(mark_adm_b, "B:", "B:"),
    TEXT(mark_adm_g, "G:", "G:"),
    TEXT(mark_cap_c, "C:", "C:"),
    TEXT(complex_imag, "Im:", "Im:"),
    TEXT(complex_real, "Re:", "Re:"),
    TEXT(mark_group_delay, "GD:", "ГВЗ:"),
    TEXT(mark_imp_r, "R:", "R:"),
    TEXT(mark_imp_x, "X:", "X:"),
    TEXT(mark_ind_l, "L:", "L:"),
    TEXT(mark_mag, "Mg:", "Мод:"),
    TEXT(mark_lmag, "LMg:", "ЛМод:"),
    TEXT(mark_loss, "Loss:", "Потери:"),
    TEXT(mark_ph, "Ph:", "Ф:"),
    TEXT(mark_resistance_short, "R:", "R:"),
    TEXT(mark_swr, "SWR:", "КСВ:"),
    TEXT(mark_inf, "Inf.", "Беск."),
    TEXT(mark_no_data, "No data.", "Нет данных."),
};

#undef TEXT

// Installing or removing a translator sends the application one LanguageChange event each.
class LanguageChangeCounter : public QObject {
public:
    // The number of LanguageChange events seen on the application object while the filter is
    // installed.
    int count = 0;

protected:
    // Counts only events addressed to the application instance and returns false, so each event
    // still reaches its normal handlers.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange)
            ++count;
        return false;
    }
};

} // namespace

class TestMLocalization : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    // Installed in initTestCase, and its count accumulates across cases unless cleared.
    // missingFileKeepsLanguage expects a count of 1 because no earlier case raises a box.
    RecordingBoxPresenter* _boxes = nullptr;
    // Set once openLiveProfile has built the settings profile, so the profile is built only once
    // across data rows and cleanupTestCase knows whether to unload it.
    bool _profile_open = false;

    // Every case works on the one MLocalization instance, so the current language and the file
    // list carry over from case to case.
    static MLocalization& localization() { return MLocalization::instance(); }
    // The resource paths of the two catalogues; initListsTranslationFiles expects them listed in
    // the order en, then ru.
    static QString en() { return QStringLiteral(":/translation/quillon_en.qm"); }
    static QString ru() { return QStringLiteral(":/translation/quillon_ru.qm"); }

    // Writes a file named like a catalogue but holding plain text into the temporary folder, to
    // drive the code paths that fail to load a catalogue. Each call rewrites the same file, and
    // the path is returned even if the write failed.
    QString garbageFile()
    {
        const QString path = _dir.filePath(QStringLiteral("quillon_xx.qm"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("this is not a translation catalogue");
        return path;
    }

    // Checks every table row against the live registry, reading each member through its pointer.
    // The failure message names the field and shows the actual text first, then the expected text.
    static void compareRegistry(bool russian)
    {
        const TranslateRegistry& registry = TranslateRegistry::instance();
        for (const RegistryText& text : REGISTRY_TEXTS) {
            const QString expected = QString::fromUtf8(russian ? text.russian : text.english);
            QVERIFY2(registry.*text.member == expected,
                     qPrintable(QStringLiteral("%1: '%2' instead of '%3'")
                                    .arg(QLatin1String(text.field), registry.*text.member, expected)));
        }
    }

private slots:
    void initTestCase()
    {
        // The temporary folder must exist, because garbageFile and the live profile both write
        // into it.
        QVERIFY(_dir.isValid());
        _boxes = RecordingBoxPresenter::install();
    }

    void cleanupTestCase()
    {
        // Writes the live profile while its folder still exists.
        if (_profile_open)
            MSettings::instance().unloadSettings();
    }

    // Before any language is loaded, the registry's init succeeds but leaves every field empty,
    // and no catalogue is current.
    void registryIsEmptyBeforeLoad()
    {
        // Pins the table at 68 rows, so any edit to REGISTRY_TEXTS must also update this count.
        QCOMPARE(int(std::size(REGISTRY_TEXTS)), 68);
        QVERIFY(TranslateRegistry::instance().init());
        for (const RegistryText& text : REGISTRY_TEXTS)
            QVERIFY2((TranslateRegistry::instance().*text.member).isEmpty(), text.field);
        QVERIFY(localization().currentTrFile().isEmpty());
    }

    void initListsTranslationFiles()
    {
        LogCapture log;
        // init scans the resources for catalogue files; with both files present, it logs no
        // critical message.
        QVERIFY(localization().init());
        QCOMPARE(log.count(QtCriticalMsg), 0);
        QCOMPARE(localization().translations(), QStringList({en(), ru()}));
        // getTrFiles returns the same list as translations.
        QCOMPARE(localization().getTrFiles(), localization().translations());
    }

    // Runs while the settings manager has no live profile yet.
    void restoreWithoutProfileKeepsLanguage()
    {
        LogCapture log;
        QSignalSpy loaded(&localization(), &MLocalization::signalLoadedLang);
        localization().restoreSettings();
        // restoreSettings logs its step, then warns and returns without loading anything, since
        // MSettings has no live profile yet.
        QCOMPARE(log.lines(), QStringList({"info: MLocalization >> ZCore::MLocalization::restoreSettings..",
                                           "warning: MLocalization >> no settings loaded"}));
        QCOMPARE(loaded.count(), 0);
        QVERIFY(localization().currentTrFile().isEmpty());
    }

    // Cases for languageFromPath. The code is the text between the file-name prefix and the .qm
    // suffix, and the folder does not matter: /tmp/quillon_de.qm gives de. A wrong prefix, a
    // missing suffix or an empty path gives an empty code.
    void paths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("language");
        QTest::newRow("russian") << ":/translation/quillon_ru.qm"
                                 << "ru";
        QTest::newRow("english") << ":/translation/quillon_en.qm"
                                 << "en";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("other folder") << "/tmp/quillon_de.qm"
                                      << "de";
        QTest::newRow("no prefix") << ":/translation/other_ru.qm"
                                   << "";
        QTest::newRow("no suffix") << ":/translation/quillon_ru"
                                   << "";
    }

    void paths()
    {
        QFETCH(QString, path);
        QFETCH(QString, language);
        QCOMPARE(localization().languageFromPath(path), language);
    }

    // trFilePath builds the resource path for a code. For ru it equals the listed catalogue, and
    // for en it round-trips through languageFromPath.
    void trFilePathOfCode()
    {
        QCOMPARE(localization().trFilePath("ru"), ru());
        QCOMPARE(localization().languageFromPath(localization().trFilePath("en")), QStringLiteral("en"));
    }

    // languageName gives each catalogue's language in that language's own form. A code without a
    // file, a file that is not a catalogue and an empty path all give an empty string.
    void languageNames()
    {
        QCOMPARE(localization().languageName(en()), QStringLiteral("English"));
        QCOMPARE(localization().languageName(ru()), QStringLiteral("Русский"));
        QCOMPARE(localization().languageName(localization().trFilePath("de")), QString());
        QCOMPARE(localization().languageName(garbageFile()), QString());
        QCOMPARE(localization().languageName(QString()), QString());
    }

    // Loads English, then Russian, then English again. After each load it checks that qtTrId, the
    // current file and every registry field follow the switch, and at the end that the translator
    // was replaced rather than stacked.
    void switchingLanguagesKeepsOneTranslator()
    {
        // The filter must be in place before the first load, so that the initial installation is
        // counted.
        LanguageChangeCounter counter;
        QCoreApplication::instance()->installEventFilter(&counter);
        QSignalSpy loaded(&localization(), &MLocalization::signalLoadedLang);
        QStringList kilohertz;

        // The default language here is English.
        localization().loadDefaultLanguage();
        kilohertz << TranslateRegistry::instance().units_kilo_hertz;
        QCOMPARE(qtTrId("wb_tr_language"), QStringLiteral("English"));
        QCOMPARE(localization().currentTrFile(), en());
        compareRegistry(false);

        localization().loadLanguage(ru());
        kilohertz << TranslateRegistry::instance().units_kilo_hertz;
        QCOMPARE(qtTrId("wb_tr_language"), QStringLiteral("Русский"));
        QCOMPARE(localization().currentTrFile(), ru());
        compareRegistry(true);

        localization().loadLanguage(en());
        kilohertz << TranslateRegistry::instance().units_kilo_hertz;
        QCOMPARE(qtTrId("wb_tr_language"), QStringLiteral("English"));
        QCOMPARE(qtTrId("wb_units_hertz"), QStringLiteral("Hz"));
        compareRegistry(false);

        // The same field, read after each load, shows that the registry is refilled every time:
        // kHz, кГц, kHz.
        QCOMPARE(kilohertz, QStringList({"kHz", "кГц", "kHz"}));
        // A signal is emitted for each successful load.
        QCOMPARE(loaded.count(), 3);
        // One installation, then a removal and an installation per switch: one translator stays.
        QCOMPARE(counter.count, 1 + 2 + 2);
        // Removed before returning, because the counter lives on this stack frame.
        QCoreApplication::instance()->removeEventFilter(&counter);
    }

    // A missing file and an empty path are both rejected without changing the English language
    // left by the previous case.
    void missingFileKeepsLanguage()
    {
        LogCapture log;
        QSignalSpy loaded(&localization(), &MLocalization::signalLoadedLang);
        // trFilePath for de names a resource that does not exist.
        localization().loadLanguage(localization().trFilePath("de"));
        localization().loadLanguage(QString());
        // Both failures are logged, but only the missing file raises a box, which is why exactly
        // one box is expected. Only the first warning carries the [ Warning ] prefix.
        QCOMPARE(log.texts(QtWarningMsg),
                 QStringList({"[ Warning ] MLocalization >> missing translation file for language: de",
                              "MLocalization >> tried to load language using empty path"}));
        // The user sees it without being stopped.
        QCOMPARE(_boxes->count(), 1);
        QCOMPARE(_boxes->last().modal, false);
        QCOMPARE(_boxes->last().icon, QMessageBox::Warning);
        QCOMPARE(_boxes->last().text, QStringLiteral("missing translation file for language: de"));
        QCOMPARE(loaded.count(), 0);
        QCOMPARE(localization().currentTrFile(), en());
        QCOMPARE(qtTrId("wb_tr_language"), QStringLiteral("English"));
    }

    // A file that exists but is not a catalogue is refused, and the language already in use stays.
    void unloadableFileKeepsLanguage()
    {
        // Switches to Russian first, so keeping the current language can be told apart from
        // falling back to English.
        localization().loadLanguage(ru());
        QCOMPARE(qtTrId("wb_tr_language"), QStringLiteral("Русский"));

        const QString garbage = garbageFile();
        LogCapture log;
        QSignalSpy loaded(&localization(), &MLocalization::signalLoadedLang);
        localization().loadLanguage(garbage);
        QCOMPARE(
            log.texts(QtWarningMsg),
            QStringList({QStringLiteral("MLocalization >> target tr-file cannot be loaded: ") + garbage}));
        QCOMPARE(loaded.count(), 0);
        // The language in use stays: labels keep their texts rather than showing raw IDs.
        QCOMPARE(qtTrId("wb_tr_language"), QStringLiteral("Русский"));
        QCOMPARE(localization().currentTrFile(), ru());
        QCOMPARE(TranslateRegistry::instance().units_kilo_hertz, QStringLiteral("кГц"));

        // A valid load afterwards still works and emits its signal.
        localization().loadLanguage(en());
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(qtTrId("wb_tr_language"), QStringLiteral("English"));
    }

    // Each row gives the YAML put into the General group, the language loaded before restoring,
    // the language expected after, and the expected box text (empty for none). A missing, null,
    // empty, mapping or sequence value falls back to en. A code with no catalogue, such as de,
    // keeps the earlier language and shows its warning in that language, here Russian.
    void restoreReadsStoredLanguage_data()
    {
        QTest::addColumn<QString>("general");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("box");
        QTest::newRow("russian") << "language: ru"
                                 << "en"
                                 << "ru"
                                 << "";
        QTest::newRow("english") << "language: en"
                                 << "ru"
                                 << "en"
                                 << "";
        QTest::newRow("missing") << "other: ru"
                                 << "ru"
                                 << "en"
                                 << "";
        QTest::newRow("null") << "language: ~"
                              << "ru"
                              << "en"
                              << "";
        QTest::newRow("no value") << "language:\nother: 1"
                                  << "ru"
                                  << "en"
                                  << "";
        QTest::newRow("mapping") << "language:\n  code: ru"
                                 << "ru"
                                 << "en"
                                 << "";
        QTest::newRow("sequence") << "language: [ru]"
                                  << "ru"
                                  << "en"
                                  << "";
        QTest::newRow("no file for code") << "language: de"
                                          << "ru"
                                          << "ru"
                                          << "отсутствует файл перевода для языка: de";
    }

    // The "General" group of the live profile holds the given YAML when the profile is restored.
    void restoreReadsStoredLanguage()
    {
        QFETCH(QString, general);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, box);
        // Builds the profile on the first row only; later rows reuse it and overwrite the General
        // group.
        openLiveProfile();
        ZSettings* live = MSettings::instance().settings();
        QVERIFY(live);
        // A separate ZSettings parses the row's YAML, and cloneCurrentInto copies it into the live
        // profile while the General group is open.
        ZSettings stored;
        stored.parseRaw(general);
        live->beginGroup(QStringLiteral("General"));
        stored.cloneCurrentInto(live);
        live->endGroup();

        localization().loadLanguage(localization().trFilePath(before));
        QCOMPARE(localization().currentTrFile(), localization().trFilePath(before));
        // Clears the boxes from earlier rows and cases, so the count below covers only this
        // restore.
        _boxes->clear();
        QSignalSpy loaded(&localization(), &MLocalization::signalLoadedLang);
        LogCapture log;
        localization().restoreSettings();

        QCOMPARE(log.count(QtCriticalMsg), 0);
        QVERIFY(log.contains(QtInfoMsg, "MLocalization >> ZCore::MLocalization::restoreSettings.."));
        QCOMPARE(localization().currentTrFile(), localization().trFilePath(after));
        // A successful restore emits one signal and shows no box; the de row emits no signal and
        // shows one box.
        QCOMPARE(loaded.count(), box.isEmpty() ? 1 : 0);
        QCOMPARE(_boxes->count(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty())
            QCOMPARE(_boxes->last().text, box);
    }

    // Without translation files in the resources init reports it and still succeeds.
    void initWithoutTranslationFiles()
    {
        localization().loadLanguage(en());
        const QStringList found = localization().translations();
        LogCapture log;
        // Unregisters the compiled translations resource so that init finds no catalogue files.
        // Q_INIT_RESOURCE registers it again before any QVERIFY can return early, so a failure
        // here cannot leave the resources missing for later code.
        Q_CLEANUP_RESOURCE(translations);
        const bool initialised = localization().init();
        const QStringList left = localization().translations();
        Q_INIT_RESOURCE(translations);
        QVERIFY(initialised);
        QCOMPARE(left, QStringList());
        QCOMPARE(log.texts(QtCriticalMsg),
                 QStringList({"MLocalization >> translation files cannot be found. Generally it means "
                              "application is 'broken'.\nPlease, try to reinstall it and try again."}));

        // Once the resource is registered again, init finds the same list as before.
        QVERIFY(localization().init());
        QCOMPARE(localization().translations(), found);
    }

private:
    // A live profile of the default class in a folder of this test.
    void openLiveProfile()
    {
        // Runs only once per run, since the settings, services and configurator need setting up
        // only once for all rows.
        if (_profile_open)
            return;
        // The data folder sits inside the temporary folder, so the profile is written there and
        // removed with it.
        MSettings::instance().setDataDir(_dir.filePath(QStringLiteral("data")));
        QVERIFY(MSettings::instance().init());
        ServicesRepo::init();
        QVERIFY(ZCore::AppConfigurator::instance().init());
        // The preset of the default device class is loaded after the configurator's init;
        // restoreReadsStoredLanguage then expects MSettings::settings() to be non-null.
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
        _profile_open = true;
    }
};

QTEST_GUILESS_MAIN(TestMLocalization)
#include "tst_mlocalization.moc"
