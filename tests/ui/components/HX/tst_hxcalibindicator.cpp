// The two-port calibration line in the real main window's status bar, on the loaded two-port
// calibration service: which letters it shows for the standards held and how it colours them.
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/managers/MLocalization.h"
#include "core/managers/dm/SerialPort.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/cal/EHXCalibrationType.h"
#include "core/services/HX/cal/SHXCalibration.h"
#include "ui/components/HX/HXCalibIndicator.h"

#include "support/RecordingBoxPresenter.h"
#include "support/UIHarness.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <memory>

using Ui::Components::HX::HXCalibIndicator;
using ZData::TScanRange;
using ZData::HX::SHXCalibration;
using ZData::HX::CAL::EHXCalibrationType;

namespace {

// Text runs of one colour, as the line shows them.
using Runs = QList<QPair<QString, QColor>>;

// These are the colours the line is expected to use: white for states 0 and 1, BLUE for 2 and red
// for 3; colours_data expects yellow for anything else.
const QColor WHITE(Qt::white);
const QColor BLUE(137, 186, 232);
const QColor RED(Qt::red);

// Adjacent fragments of the same foreground colour are merged across blocks. A line therefore
// compares by its coloured runs, not by how the document happened to split the text.
Runs shownRuns(const QTextEdit& edit)
{
    Runs runs;
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QColor colour = fragment.charFormat().foreground().color();
            if (!runs.isEmpty() && runs.last().second == colour)
                runs.last().first += fragment.text();
            else
                runs.append({fragment.text(), colour});
        }
    }
    return runs;
}

// A scan of 1 to 3 GHz with 1000 points against a calibration range that gives the match state.
void setMatch(TScanRange& range, quint8 state)
{
    // Each calibration range is compared with a 1 to 3 GHz scan of 1000 points. The inside case
    // spans 0.5 to 4 GHz, which covers the scan. The default case is a narrower 1.5 to 2 GHz with
    // 100 points, which gives the outside state.
    switch (state) {
    case TScanRange::MATCH_SAME:
        range.setRange(1000000000, 3000000000, 1000);
        break;
    case TScanRange::MATCH_INSIDE:
        range.setRange(500000000, 4000000000, 1000);
        break;
    default:
        range.setRange(1500000000, 2000000000, 100);
        break;
    }
    range.updateMatchState(1e9, 3e9, 1000);
}

void loadLanguage(const QString& language)
{
    // The language code is turned into a translation file path, and that file is loaded.
    ZCore::MLocalization& localization = ZCore::MLocalization::instance();
    localization.loadLanguage(localization.trFilePath(language));
}

} // namespace

Q_DECLARE_METATYPE(Runs)

class TestHXCalibIndicator : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> _window;
    // The indicator is made again for each test as a child of the real window, and reset in
    // cleanup.
    std::unique_ptr<HXCalibIndicator> _indicator;

    SHXCalibration& calibration() const { return SHXCalibration::instance(); }

    // Range 0 holds the reflection match and range 1 the transmission match. Once the data and
    // type_code are set, the signal is emitted, which is what makes the line redraw.
    void show(quint8 type, quint8 reflection, quint8 transmission, quint16 type_code)
    {
        ZData::HX::CAL::HXCalibData* data = calibration().getCalibData();
        QVERIFY(data);
        data->setCalibrationType(type);
        setMatch(data->getRange(0), reflection);
        setMatch(data->getRange(1), transmission);
        QCOMPARE(data->getRange(0).getMatchState(), reflection);
        QCOMPARE(data->getRange(1).getMatchState(), transmission);
        ZData::MDevice::instance().deviceInfo().type_code = type_code;
        emit calibration().signalUpdatedRangeMatches();
    }

private slots:
    void initTestCase()
    {
        // The presenter is installed before the window is built, and the HX preset is loaded so
        // the service holds calibration data.
        RecordingBoxPresenter::install();
        _window = UIHarness::build();
        UIHarness::loadDefault();
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::VNA_HX);
        QVERIFY(calibration().getCalibData());
    }

    void init()
    {
        _indicator = std::make_unique<HXCalibIndicator>(&calibration(), &ZData::HX::SHXDataScan::instance(),
                                                        _window.get());
    }

    void cleanup()
    {
        // The language and type_code go back to English and 100, which the data rows assume as
        // their starting point.
        _indicator.reset();
        loadLanguage(QStringLiteral("en"));
        ZData::MDevice::instance().deviceInfo().type_code = 100;
    }

    // The rows show which letters each calibration type and type_code give. Reflection letters
    // take the colour of range 0 and "T" takes range 1, while "+" stays white. Type 0 shows
    // "Factory" whatever the match state.
    void letters_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("reflection");
        QTest::addColumn<int>("transmission");
        QTest::addColumn<int>("type_code");
        QTest::addColumn<Runs>("runs");
        const int same = TScanRange::MATCH_SAME;
        const int inside = TScanRange::MATCH_INSIDE;
        const int outside = TScanRange::MATCH_OUTSIDE;
        QTest::newRow("factory") << 0 << same << same << 100 << Runs{{"Factory", WHITE}};
        QTest::newRow("factory, scan outside") << 0 << outside << outside << 100 << Runs{{"Factory", WHITE}};
        QTest::newRow("instrument without calibration")
            << 0 << same << same << 23 << Runs{{"No calibration", WHITE}};
        QTest::newRow("reflection, same range") << 7 << same << same << 100 << Runs{{"SOL", WHITE}};
        QTest::newRow("full, inside")
            << 15 << inside << inside << 100 << Runs{{"SOL", BLUE}, {"+", WHITE}, {"T", BLUE}};
        QTest::newRow("through alone") << 8 << outside << inside << 100 << Runs{{"T", BLUE}};
        QTest::newRow("open and through")
            << 9 << inside << outside << 100 << Runs{{"O", BLUE}, {"+", WHITE}, {"T", RED}};
        QTest::newRow("reflection outside") << 7 << outside << same << 100 << Runs{{"SOL", RED}};
        QTest::newRow("load and short in order") << 6 << inside << same << 100 << Runs{{"SL", BLUE}};
        QTest::newRow("full on type 23") << 15 << same << same << 23 << Runs{{"SOL+T", WHITE}};
    }

    void letters()
    {
        QFETCH(int, type);
        QFETCH(int, reflection);
        QFETCH(int, transmission);
        QFETCH(int, type_code);
        QFETCH(Runs, runs);
        show(quint8(type), quint8(reflection), quint8(transmission), quint16(type_code));
        QCOMPARE(shownRuns(*_indicator->textEdit()), runs);
    }

    // The letters follow the next range-match update, not an earlier state.
    void scanWidenedTurnsRed()
    {
        // The reflection range is first made to match the scan.
        show(EHXCalibrationType::BASIC, TScanRange::MATCH_SAME, TScanRange::MATCH_SAME, 100);
        QCOMPARE(shownRuns(*_indicator->textEdit()), (Runs{{"SOL", WHITE}}));
        ZData::HX::CAL::HXCalibData* data = calibration().getCalibData();
        // A 0.5 to 3 GHz scan is wider than the 1 to 3 GHz calibration, so the state becomes
        // outside. The letters only turn red once the signal is emitted.
        data->getRange(0).updateMatchState(0.5e9, 3e9, 1000);
        QCOMPARE(shownRuns(*_indicator->textEdit()), (Runs{{"SOL", WHITE}}));
        emit calibration().signalUpdatedRangeMatches();
        QCOMPARE(shownRuns(*_indicator->textEdit()), (Runs{{"SOL", RED}}));
    }

    void colours_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("not compared") << 0 << WHITE;
        QTest::newRow("same") << 1 << WHITE;
        QTest::newRow("inside") << 2 << BLUE;
        QTest::newRow("outside") << 3 << RED;
        // Every state above 3 falls to the same yellow.
        QTest::newRow("unknown 4") << 4 << QColor(Qt::yellow);
        QTest::newRow("unknown 9") << 9 << QColor(Qt::yellow);
        QTest::newRow("unknown 255") << 255 << QColor(Qt::yellow);
    }

    void colours()
    {
        QFETCH(int, state);
        QFETCH(QColor, colour);
        QCOMPARE(_indicator->colorForMatchState(quint8(state)), colour);
    }

    // The widget keeps the width of 18 "w" whatever it shows, and the longest text fits.
    void fixedSize()
    {
        const QTextEdit* edit = _indicator->textEdit();
        // This rebuilds the font the indicator is expected to use: the system fixed font at 15
        // points, weight 75, and 1 pixel letter spacing. The widget's fixed width is the advance
        // of 18 "w" in that font, and its height is one line spacing.
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
        font.setPointSize(15);
        font.setWeight(75);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
        const QFontMetrics metrics(font);
        const int width = metrics.horizontalAdvance(QString(18, QLatin1Char('w')));
        QCOMPARE(_indicator->minimumWidth(), width);
        QCOMPARE(_indicator->maximumWidth(), width);
        QCOMPARE(_indicator->minimumHeight(), metrics.lineSpacing());
        QCOMPARE(_indicator->maximumHeight(), metrics.lineSpacing());
        // "No calibration" is checked against the width, and the full letter line follows; the
        // widget keeps its fixed width after showing either.
        show(0, TScanRange::MATCH_SAME, TScanRange::MATCH_SAME, 23);
        QVERIFY(metrics.horizontalAdvance(edit->toPlainText()) <= width);
        show(15, TScanRange::MATCH_INSIDE, TScanRange::MATCH_INSIDE, 100);
        QCOMPARE(_indicator->maximumWidth(), width);
        QVERIFY(edit->font().bold());
        QCOMPARE(edit->font().pointSize(), 15);
        QVERIFY(edit->isReadOnly());
        QCOMPARE(edit->focusPolicy(), Qt::NoFocus);
    }

    // The line shows what the service holds: when the link closes the service clears its calibration and
    // the next range update says "No calibration", in white, without a tool tip; the instrument back with
    // its calibration, the letters return.
    void showsWhatTheServiceHoldsAcrossALostLink_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("type_code");
        QTest::addColumn<Runs>("before");
        QTest::newRow("full") << 15 << 100 << Runs{{"SOL", BLUE}, {"+", WHITE}, {"T", BLUE}};
        QTest::newRow("through alone") << 8 << 100 << Runs{{"T", BLUE}};
        QTest::newRow("factory") << 0 << 100 << Runs{{"Factory", WHITE}};
    }

    void showsWhatTheServiceHoldsAcrossALostLink()
    {
        QFETCH(int, type);
        QFETCH(int, type_code);
        QFETCH(Runs, before);
        const int inside = TScanRange::MATCH_INSIDE;
        show(quint8(type), inside, inside, quint16(type_code));
        QCOMPARE(shownRuns(*_indicator->textEdit()), before);

        // The closing signals are emitted in this order, and the service is expected to reset the
        // calibration type to 0. Although type_code is still the row's value, after the next
        // update the line reads "No calibration" rather than "Factory".
        emit ZData::DM::SerialPort::instance().signalClosing();
        emit ZData::MDevice::instance().signalLinkClosed();
        QCOMPARE(calibration().getCalibData()->getCalibrationType(), quint8(0));
        emit calibration().signalUpdatedRangeMatches();
        QCOMPARE(shownRuns(*_indicator->textEdit()), (Runs{{"No calibration", WHITE}}));
        QVERIFY(_indicator->textEdit()->toolTip().isEmpty());

        // The instrument is back and its calibration restored.
        show(quint8(type), inside, inside, quint16(type_code));
        // The restored letters come back on the finished-calibration signal as well as on the
        // range update.
        emit calibration().signalFinishedCalibration();
        QCOMPARE(shownRuns(*_indicator->textEdit()), before);
    }

    // The factory text follows a language load without any calibration change.
    void followsTheLanguage()
    {
        // No calibration signal is emitted between loading the language and reading the text, so
        // the indicator must react to the language change on its own. qtTrId gives the expected
        // text in the loaded language.
        show(0, TScanRange::MATCH_SAME, TScanRange::MATCH_SAME, 100);
        QCOMPARE(_indicator->textEdit()->toPlainText(), QStringLiteral("Factory"));
        loadLanguage(QStringLiteral("ru"));
        QCOMPARE(_indicator->textEdit()->toPlainText(), qtTrId("wb_calib_factory"));
        QVERIFY(_indicator->textEdit()->toPlainText() != QStringLiteral("Factory"));
        loadLanguage(QStringLiteral("en"));
        QCOMPARE(_indicator->textEdit()->toPlainText(), QStringLiteral("Factory"));
    }
};

// QTEST_MAIN is used rather than the guiless form, because the window and the indicator are
// widgets.
QTEST_MAIN(TestHXCalibIndicator)
#include "tst_hxcalibindicator.moc"
