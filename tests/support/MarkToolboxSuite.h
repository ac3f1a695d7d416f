#pragma once

// The checks of a mode's mark toolbox on the four chart views of the class with their marks stores and the
// traces service: the mark's position, type, reference and delta boxes, colours, series list and settings
// group. The colour dialog is answered through its seam. T names View, Mark, MarksStore, Toolbox,
// MarkType, ChartType, Traces, DataScan and DEVICE_CLASS, prepares a view for the checks (prepareView),
// adds the n-th stored trace over 1400 .. 1600 MHz (addTrace) and answers the calls of MarkSuiteDefaults.
// Each mode's test class forwards its slots; the checks of chart types a mode lacks are not forwarded.
#include "charts/abstract/marks/AMarkMove.h"
#include "charts/abstract/marks/MarkState.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MSettings.h"
#include "ui/components/ClampedLineEdit.h"
#include "ui/components/ColorPicker.h"
#include "ui/components/ZDoubleValidator.h"

#include "support/AppHarness.h"
#include "support/MarkSuiteDefaults.h"
#include "support/PresetViews.h"
#include "support/RecordingBoxPresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>
#include <memory>

namespace MarkToolboxChecks {

inline QColor buttonColor(const QPushButton* button)
{
    return button->palette().color(QPalette::Button);
}

// Whether the field shows its whole text: the text, with the cursor after it, fits the field's line
// (its contents less the text margins and the 2 px QLineEdit keeps at each side), so nothing scrolls away.
inline bool textFits(const QLineEdit& field)
{
    field.ensurePolished();
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.rect = field.contentsRect();
    option.lineWidth =
        field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    const QRect contents = field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field);
    const QMargins margins = field.textMargins();
    const int line = contents.width() - margins.left() - margins.right() - 2 * 2;
    const int cursor = field.style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, &field);
    const qreal text = QFontMetricsF(field.font()).horizontalAdvance(field.text());
    return qCeil(text) + 1 + cursor <= line;
}

// The innermost layout below that one that holds the widget; null when none does.
inline QLayout* rowOf(QLayout* layout, const QWidget* widget)
{
    if (!layout)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget)
            return layout;
        if (QLayout* found = rowOf(item->layout(), widget))
            return found;
        if (QWidget* inner = item->widget(); inner && inner->layout())
            if (QLayout* found = rowOf(inner->layout(), widget))
                return found;
    }
    return nullptr;
}

struct PickerCall {
    QColor initial;
    QString title;
};

} // namespace MarkToolboxChecks

template <typename T> class MarkToolboxSuite {
    using View = typename T::View;
    using Mark = typename T::Mark;
    using MarksStore = typename T::MarksStore;
    using MarkState = ZChart::Marks::MarkState;
    using Toolbox = typename T::Toolbox;
    using MarkType = typename T::MarkType;
    using ChartType = typename T::ChartType;
    using Traces = typename T::Traces;
    using DataScan = typename T::DataScan;

    QTemporaryDir _dir;
    std::unique_ptr<PresetViews<View>> _views;
    QList<MarkToolboxChecks::PickerCall> _picker_calls;
    QColor _picker_answer;

    View& view() { return _views->at(0); }
    MarksStore& store() { return *view().getMarksStore(); }

    Mark* create(double value = 1500.0)
    {
        const int before = store().count();
        store().createMark(value, true);
        return store().count() > before ? store().getMark(before) : nullptr;
    }

    std::unique_ptr<Toolbox> bound(Mark* mark, int number = 0)
    {
        auto toolbox = std::make_unique<Toolbox>(number);
        toolbox->setChartView(&view());
        toolbox->setMark(mark);
        return toolbox;
    }

    // A reference mark at 1450 MHz and a delta mark at 1500 MHz, made so through the boxes of their rows;
    // the delta mark's row, null when a step fails.
    std::unique_ptr<Toolbox> boundDelta(Mark*& mark, std::unique_ptr<Toolbox>& ref_box)
    {
        Mark* ref = create(1450.0);
        mark = create(1500.0);
        ref_box = bound(ref, 0);
        auto toolbox = bound(mark, 1);
        ref_box->refBox()->click();
        toolbox->deltaBox()->click();
        if (ref->getModType() != MarkState::MOD_REF || !mark->markState()->isDelta())
            return nullptr;
        return toolbox;
    }

    static QStringList entries(const QComboBox* combo)
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }

    static void checkBoxes(const Toolbox& toolbox, bool ref_enabled, bool ref_checked, bool delta_enabled,
                           bool delta_checked)
    {
        QCOMPARE(toolbox.refBox()->isEnabled(), ref_enabled);
        QCOMPARE(toolbox.refBox()->isChecked(), ref_checked);
        QCOMPARE(toolbox.deltaBox()->isEnabled(), delta_enabled);
        QCOMPARE(toolbox.deltaBox()->isChecked(), delta_checked);
    }

public:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        RecordingBoxPresenter::install();
        QVERIFY(TqsTest::AppHarness::initServices(_dir.filePath(QStringLiteral("data"))));
        _views = std::make_unique<PresetViews<View>>(T::DEVICE_CLASS);
        for (int corner = 0; corner < 4; ++corner)
            _views->at(corner).resize(640, 480);
        ZCore::AppConfigurator::instance().loadPreset(T::DEVICE_CLASS);
        QVERIFY(Traces::instance().getTracesStore());
        Ui::Components::ColorPicker::setHandler(
            [this](const QColor& initial, QWidget*, const QString& title) {
                _picker_calls << MarkToolboxChecks::PickerCall{initial, title};
                return _picker_answer;
            });
    }

    void cleanupTestCase()
    {
        Ui::Components::ColorPicker::setHandler({});
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
        ZCore::MSettings::instance().unloadSettings();
    }

    void init()
    {
        auto* range = T::scanRange(view());
        range->setStop(ZCore::TFrequency(1600e6), false);
        range->setStart(ZCore::TFrequency(1400e6), false);
        range->setPoints(201, true);
        T::prepareView(view());
        T::resetChartType(view());
        T::setSeriesIndex(view(), 0);
        store().clear();
        Traces::instance().getTracesStore()->clearTraces();
        _picker_calls.clear();
        _picker_answer = QColor();
    }

    // Bound to a view and a mark: the mark's label, type and position with the view's unit and X limits.
    void showsTheMark()
    {
        create(1450.0);
        Mark* mark = create(1500.0);
        auto toolbox = bound(mark, 1);
        QCOMPARE(toolbox->markButton()->text(), QStringLiteral("M2"));
        QCOMPARE(toolbox->markTypeCombo()->currentData().toInt(), int(mark->getType()));
        QCOMPARE(toolbox->markTypeCombo()->findData(int(MarkType::MIN_VALUE)) >= 0, true);
        QCOMPARE(toolbox->unitsLabel()->text(), QStringLiteral("MHz"));
        QCOMPARE(toolbox->positionValidator()->bottom(), 1400.0);
        QCOMPARE(toolbox->positionValidator()->top(), 1600.0);
        QCOMPARE(toolbox->positionField()->text(), QString::number(mark->markMove()->getPosition(), 'f', 2));
        QVERIFY(toolbox->positionField()->isEnabled());
        // The mark button wears the mark's colour: the selected outline while it is the store's selected.
        QCOMPARE(store().getSelectedMark(), mark);
        QCOMPARE(MarkToolboxChecks::buttonColor(toolbox->markButton()),
                 mark->markState()->getSelectedOutlineColor());
        store().selectMark(store().getMark(0));
        QCOMPARE(MarkToolboxChecks::buttonColor(toolbox->markButton()),
                 mark->markState()->getDefaultOutlineColor());
        toolbox->markButton()->click();
        QCOMPARE(store().getSelectedMark(), mark);
        QCOMPARE(MarkToolboxChecks::buttonColor(toolbox->markButton()),
                 mark->markState()->getSelectedOutlineColor());
    }

    // A delta mark shows its offset with a sign and takes -9999 .. 9999; back to plain, the X limits return.
    void deltaMark()
    {
        Mark* mark = nullptr;
        std::unique_ptr<Toolbox> ref_box;
        auto toolbox = boundDelta(mark, ref_box);
        QVERIFY(toolbox);
        QCOMPARE(toolbox->positionValidator()->bottom(), -9999.0);
        QCOMPARE(toolbox->positionValidator()->top(), 9999.0);

        toolbox->positionField()->setText(QStringLiteral("12.5"));
        QTest::keyClick(toolbox->positionField(), Qt::Key_Return);
        QCOMPARE(mark->markMove()->getOffset(), 12.5);
        QCOMPARE(toolbox->positionField()->text(), QStringLiteral("+12.50"));
        // Another row bound to the same mark reads the offset from it.
        auto other = bound(mark, 2);
        QCOMPARE(other->positionField()->text(), QStringLiteral("+12.50"));
        // Beyond the delta limits Return clamps.
        toolbox->positionField()->setText(QStringLiteral("-12000"));
        QTest::keyClick(toolbox->positionField(), Qt::Key_Return);
        QCOMPARE(toolbox->positionField()->text(), QStringLiteral("-9999.00"));

        toolbox->deltaBox()->click();
        QVERIFY(mark->markState()->isPlain());
        QCOMPARE(toolbox->positionValidator()->bottom(), 1400.0);
        QCOMPARE(toolbox->positionValidator()->top(), 1600.0);
        QVERIFY(!toolbox->positionField()->text().startsWith(QLatin1Char('+')));
        QCOMPARE(toolbox->positionField()->text(), QString::number(mark->markMove()->getPosition(), 'f', 2));
    }

    // An offset is shown whole with its sign, up to the widest text the delta limits give; back to plain,
    // the field has the row's width again.
    void offsetShownWhole()
    {
        Mark* mark = nullptr;
        std::unique_ptr<Toolbox> ref_box;
        auto toolbox = boundDelta(mark, ref_box);
        QVERIFY(toolbox);
        toolbox->show();
        QVERIFY(QTest::qWaitForWindowExposed(toolbox.get()));
        Ui::Components::ClampedLineEdit* field = toolbox->positionField();
        const int plain_width = 87;
        QVERIFY(field->width() > plain_width);
        field->setFocus();
        field->setText(QStringLiteral("1349.85"));
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY2(field->text().startsWith(QLatin1Char('+')), qPrintable(field->text()));
        QVERIFY2(MarkToolboxChecks::textFits(*field), qPrintable(field->text()));
        for (const char* widest : {"+1349.85", "-9999.00", "+8888.88"}) {
            field->setText(QLatin1String(widest));
            QVERIFY2(MarkToolboxChecks::textFits(*field), widest);
        }
        field->clearFocus();

        toolbox->deltaBox()->click();
        QVERIFY(mark->markState()->isPlain());
        QTRY_COMPARE(field->width(), plain_width);
        QVERIFY2(MarkToolboxChecks::textFits(*field), qPrintable(field->text()));
    }

    // The settings group offers the unselected colour under the colours title; the selected colour's label
    // and button sit in a row of their own and stay hidden, and the default colour's label is hidden in no
    // row. The default button shows the colour the mark is drawn in while it is not selected.
    void colourWidgets()
    {
        Mark* mark = nullptr;
        std::unique_ptr<Toolbox> ref_box;
        auto toolbox = boundDelta(mark, ref_box);
        QVERIFY(toolbox);
        Mark* ref = ref_box->getMark();
        toolbox->show();
        toolbox->configureButton()->click();
        QVERIFY(toolbox->isSettingsShown());
        const auto shown = [&toolbox](const QWidget* widget) { return widget->isVisibleTo(toolbox.get()); };
        const auto label = [&toolbox](const QString& text) -> QLabel* {
            for (QLabel* found : toolbox->template findChildren<QLabel*>())
                if (found->text() == text)
                    return found;
            return nullptr;
        };
        QLabel* title = label(QStringLiteral("Colors"));
        QLabel* default_label = label(QStringLiteral("Default"));
        QLabel* selected_label = label(QStringLiteral("Selected"));
        QVERIFY(title && default_label && selected_label);
        QPushButton* normal = toolbox->defaultColorButton();
        QPushButton* selected = toolbox->selectedColorButton();

        QVERIFY(shown(title));
        QVERIFY(shown(normal));
        QVERIFY(shown(toolbox->resetColorsButton()));
        QVERIFY(!shown(default_label));
        QVERIFY(!shown(selected_label));
        QVERIFY(!shown(selected));

        using MarkToolboxChecks::rowOf;
        QLayout* top = toolbox->layout();
        QLayout* title_row = rowOf(top, title);
        QVERIFY(title_row);
        QCOMPARE(rowOf(top, normal), title_row);
        QLayout* selected_row = rowOf(top, selected_label);
        QVERIFY(selected_row);
        QCOMPARE(rowOf(top, selected), selected_row);
        QVERIFY(selected_row != title_row);
        QVERIFY(selected_row != rowOf(top, toolbox->resetColorsButton()));
        QCOMPARE(rowOf(top, default_label), nullptr);

        // Hidden widgets stay hidden when the group opens again.
        toolbox->configureButton()->click();
        toolbox->configureButton()->click();
        QVERIFY(toolbox->isSettingsShown());
        QVERIFY(!shown(selected) && !shown(selected_label) && !shown(default_label));

        const MarkState* state = mark->markState();
        store().selectMark(ref);
        QCOMPARE(MarkToolboxChecks::buttonColor(normal), state->getDefaultOutlineColor());
        QCOMPARE(state->getColor(), state->getDefaultOutlineColor());
        _picker_answer = QColor(20, 40, 200);
        normal->click();
        QCOMPARE(state->getColor(), QColor(20, 40, 200));
        QCOMPARE(MarkToolboxChecks::buttonColor(normal), state->getColor());
        toolbox->resetColorsButton()->click();
        QCOMPARE(MarkToolboxChecks::buttonColor(normal), state->getColor());
        QCOMPARE(state->getColor(), state->getDefaultOutlineColor());
    }

    void typeField_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("field_enabled");
        QTest::newRow("MIN_VALUE") << int(MarkType::MIN_VALUE) << false;
        QTest::newRow("MAX_VALUE") << int(MarkType::MAX_VALUE) << false;
        if constexpr (T::HAS_VECTOR_MARK_TYPES)
            QTest::newRow("SWR") << int(MarkType::SWR) << true;
        QTest::newRow("TRACE") << int(MarkType::TRACE) << true;
    }

    // The chosen type goes to the mark; a type the data place leaves no position to type.
    void typeField()
    {
        QFETCH(int, type);
        QFETCH(bool, field_enabled);
        Mark* mark = create();
        auto toolbox = bound(mark);
        const int row = toolbox->markTypeCombo()->findData(type);
        QVERIFY(row >= 0);
        toolbox->markTypeCombo()->setCurrentIndex(row);
        QCOMPARE(int(mark->getType()), type);
        QCOMPARE(toolbox->positionField()->isEnabled(), field_enabled);
        // A row bound afterwards agrees.
        auto other = bound(mark, 1);
        QCOMPARE(other->positionField()->isEnabled(), field_enabled);
        QCOMPARE(other->markTypeCombo()->currentData().toInt(), type);
    }

    // A chart type change refills the types and keeps the mark's own type when the chart offers it.
    void chartTypeChange()
    {
        Mark* mark = create();
        auto toolbox = bound(mark);
        const int swr = toolbox->markTypeCombo()->findData(int(MarkType::SWR));
        toolbox->markTypeCombo()->setCurrentIndex(swr);
        QCOMPARE(int(mark->getType()), int(MarkType::SWR));
        view().setChartType(quint16(ChartType::SMITH));
        QCOMPARE(toolbox->markTypeCombo()->findData(int(MarkType::MIN_VALUE)), -1);
        QCOMPARE(int(mark->getType()), int(MarkType::SWR));
        QCOMPARE(toolbox->markTypeCombo()->currentData().toInt(), int(MarkType::SWR));
        view().setChartType(quint16(ChartType::DTF));
        QCOMPARE(toolbox->markTypeCombo()->findData(int(MarkType::DTF_POINT)) >= 0, true);
        QVERIFY(toolbox->unitsLabel()->text() == QStringLiteral("m") ||
                toolbox->unitsLabel()->text() == QStringLiteral("ns"));
        double bottom = 0.0, top = 0.0;
        view().getXRange(bottom, top);
        QCOMPARE(toolbox->positionValidator()->bottom(), bottom);
        QCOMPARE(toolbox->positionValidator()->top(), top);
    }

    // The reference and delta boxes of three rows as one mark becomes the reference, another a delta, and
    // the reference goes again.
    void referenceAndDeltaBoxes()
    {
        Mark* a = create(1450.0);
        Mark* b = create(1500.0);
        Mark* c = create(1550.0);
        auto ta = bound(a, 0);
        auto tb = bound(b, 1);
        auto tc = bound(c, 2);
        for (Toolbox* toolbox : {ta.get(), tb.get(), tc.get()})
            checkBoxes(*toolbox, true, false, true, false);

        ta->refBox()->click();
        checkBoxes(*ta, true, true, false, false);
        checkBoxes(*tb, false, false, true, false);
        checkBoxes(*tc, false, false, true, false);
        // A row bound while the store holds a reference.
        auto late = bound(c, 3);
        checkBoxes(*late, false, false, true, false);

        tb->deltaBox()->click();
        checkBoxes(*tb, false, false, true, true);
        QCOMPARE(tb->markButton()->text(), b->getName());

        ta->refBox()->click();
        QVERIFY(a->markState()->isPlain());
        checkBoxes(*ta, true, false, true, false);
        checkBoxes(*tb, false, false, true, true);
        checkBoxes(*tc, true, false, true, false);
    }

    void pickColor_data()
    {
        QTest::addColumn<bool>("selected_role");
        QTest::newRow("default") << false;
        QTest::newRow("selected") << true;
    }

    // A picked colour becomes the mark's custom colour of its role; the other custom colour, still unset,
    // takes the mark's present colour of that role. A cancelled dialog changes nothing.
    void pickColor()
    {
        QFETCH(bool, selected_role);
        Mark* mark = create();
        MarkState* state = mark->markState();
        auto toolbox = bound(mark);
        QPushButton* own = selected_role ? toolbox->selectedColorButton() : toolbox->defaultColorButton();
        QPushButton* other = selected_role ? toolbox->defaultColorButton() : toolbox->selectedColorButton();
        const QColor own_outline =
            selected_role ? state->getSelectedOutlineColor() : state->getDefaultOutlineColor();
        const QColor other_outline =
            selected_role ? state->getDefaultOutlineColor() : state->getSelectedOutlineColor();
        QCOMPARE(MarkToolboxChecks::buttonColor(own), own_outline);
        QCOMPARE(MarkToolboxChecks::buttonColor(other), other_outline);

        own->click();
        QCOMPARE(_picker_calls.size(), 1);
        QCOMPARE(_picker_calls.at(0).initial, own_outline);
        QCOMPARE(_picker_calls.at(0).title, selected_role ? QStringLiteral("Pick selected color")
                                                          : QStringLiteral("Pick default color"));
        QVERIFY(!state->useCustomOutlineColors());
        QVERIFY(!state->getCustomDefaultOutlineColor().isValid());
        QVERIFY(!state->getCustomSelectedOutlineColor().isValid());
        QCOMPARE(MarkToolboxChecks::buttonColor(own), own_outline);

        const QColor chosen(10, 200, 30);
        _picker_answer = chosen;
        own->click();
        QVERIFY(state->useCustomOutlineColors());
        const QColor custom_own =
            selected_role ? state->getCustomSelectedOutlineColor() : state->getCustomDefaultOutlineColor();
        const QColor custom_other =
            selected_role ? state->getCustomDefaultOutlineColor() : state->getCustomSelectedOutlineColor();
        QCOMPARE(custom_own, chosen);
        QCOMPARE(custom_other, other_outline);
        QCOMPARE(MarkToolboxChecks::buttonColor(own), chosen);
        QCOMPARE(MarkToolboxChecks::buttonColor(other), other_outline);

        // The next pick opens on the custom colour and leaves the other one as it is.
        const QColor second(1, 2, 3);
        _picker_answer = second;
        other->click();
        QCOMPARE(_picker_calls.last().initial, other_outline);
        QCOMPARE(selected_role ? state->getCustomDefaultOutlineColor()
                               : state->getCustomSelectedOutlineColor(),
                 second);
        QCOMPARE(custom_own, selected_role ? state->getCustomSelectedOutlineColor()
                                           : state->getCustomDefaultOutlineColor());

        // Reset: the outline colours show again, the custom ones stay stored.
        toolbox->resetColorsButton()->click();
        QVERIFY(!state->useCustomOutlineColors());
        QCOMPARE(MarkToolboxChecks::buttonColor(own), own_outline);
        QCOMPARE(MarkToolboxChecks::buttonColor(other), other_outline);
        QCOMPARE(custom_own, chosen);
        QCOMPARE(selected_role ? state->getCustomDefaultOutlineColor()
                               : state->getCustomSelectedOutlineColor(),
                 second);
    }

    // The settings group opens only on a shown row, and closes whenever the row is shown or hidden.
    void settingsGroup()
    {
        auto toolbox = bound(create());
        QVERIFY(toolbox->isHidden());
        toolbox->slotConfigurePressed();
        QVERIFY(!toolbox->isSettingsShown());
        toolbox->show();
        QVERIFY(!toolbox->isSettingsShown());
        toolbox->configureButton()->click();
        QVERIFY(toolbox->isSettingsShown());
        QVERIFY(toolbox->removeButton()->isVisible());
        toolbox->configureButton()->click();
        QVERIFY(!toolbox->isSettingsShown());
        QVERIFY(!toolbox->removeButton()->isVisible());
        toolbox->configureButton()->click();
        toolbox->hide();
        QVERIFY(!toolbox->isSettingsShown());
        toolbox->show();
        QVERIFY(!toolbox->isSettingsShown());
        QVERIFY(!toolbox->removeButton()->isVisible());
        QCOMPARE(toolbox->removeButton()->text(), QStringLiteral("Remove"));
        QCOMPARE(toolbox->refBox()->text(), QStringLiteral("Reference"));
        QCOMPARE(toolbox->deltaBox()->text(), QStringLiteral("Delta"));
        toolbox->configureButton()->click();
        QCOMPARE(toolbox->chainedBox()->isVisible(), T::HAS_CHAINED_MARKS);
        if (T::HAS_CHAINED_MARKS)
            QCOMPARE(toolbox->chainedBox()->text(), QStringLiteral("Coupled"));
    }

    // The series list follows the traces store; the chosen entry is the mark's series.
    void seriesList()
    {
        Mark* mark = create();
        auto early = bound(mark);
        for (int i = 0; i < 3; ++i)
            QVERIFY(T::addTrace(_dir.path(), i));
        QStringList names{QStringLiteral("main")};
        for (int i = 0; i < Traces::instance().getTracesStore()->getTracesCount(); ++i)
            names << Traces::instance().getTracesStore()->getTrace(i)->getName();
        early->show();
        QCOMPARE(entries(early->seriesCombo()), names);
        auto late = bound(mark, 1);
        late->show();
        QCOMPARE(entries(late->seriesCombo()), names);

        early->seriesCombo()->setCurrentIndex(3);
        QCOMPARE(mark->getSeriesIndex(), quint16(3));
        QCOMPARE(late->seriesCombo()->currentIndex(), 3);

        Traces::instance().getTracesStore()->removeTrace(1);
        names.removeAt(2);
        QCOMPARE(entries(early->seriesCombo()), names);
        QCOMPARE(entries(late->seriesCombo()), names);

        Traces::instance().getTracesStore()->clearTraces();
        for (Toolbox* toolbox : {early.get(), late.get()}) {
            QCOMPARE(entries(toolbox->seriesCombo()), QStringList({QStringLiteral("main")}));
            QCOMPARE(toolbox->seriesCombo()->currentIndex(), 0);
        }
    }

    // A mode with a trace holder (addHolder, removeHolder, onHolderCurve): its entry follows the stored
    // traces, one "Holder" however often the holder is made anew, and goes with the holder; a mark put
    // on it takes the holder's curve.
    void holderEntry()
    {
        Mark* mark = create();
        auto early = bound(mark);
        early->show();
        for (int i = 0; i < 3; ++i)
            QVERIFY(T::addTrace(_dir.path(), i));
        T::addHolder();
        QStringList names{QStringLiteral("main")};
        for (int i = 0; i < 3; ++i)
            names << Traces::instance().getTracesStore()->getTrace(i)->getName();
        names << QStringLiteral("Holder");
        QCOMPARE(entries(early->seriesCombo()), names);
        auto late = bound(mark, 1);
        late->show();
        QCOMPARE(entries(late->seriesCombo()), names);

        T::addHolder();
        QCOMPARE(entries(early->seriesCombo()), names);
        QCOMPARE(entries(late->seriesCombo()), names);

        const QString new_marks_series = view().getMarkSeriesName();
        early->seriesCombo()->setCurrentIndex(4);
        QCOMPARE(mark->getSeriesIndex(), quint16(4));
        QVERIFY(T::onHolderCurve(*mark));
        // The series of the marks the page makes stays as the page chose it.
        QCOMPARE(view().getMarkSeriesName(), new_marks_series);
        early->seriesCombo()->setCurrentIndex(2);
        QVERIFY(!T::onHolderCurve(*mark));
        early->seriesCombo()->setCurrentIndex(4);
        QCOMPARE(late->seriesCombo()->currentIndex(), 4);

        T::removeHolder();
        names.removeLast();
        QCOMPARE(entries(early->seriesCombo()), names);
        QCOMPARE(entries(late->seriesCombo()), names);
    }

    // A view that goes while a row is bound takes its store and marks along; the row's controls then reach
    // none of them.
    void viewGoesWhileBound()
    {
        auto gone = std::make_unique<View>();
        gone->setChartArrange(1);
        gone->resize(640, 480);
        gone->load();
        QVERIFY(gone->getMarksStore());
        gone->getMarksStore()->createMark(1450.0, true);
        gone->getMarksStore()->createMark(1500.0, true);
        QCOMPARE(gone->getMarksStore()->count(), 2);
        Toolbox toolbox(0);
        toolbox.setChartView(gone.get());
        toolbox.setMark(gone->getMarksStore()->getMark(1));
        toolbox.show();
        gone.reset();

        QCOMPARE(toolbox.getChartView(), nullptr);
        QCOMPARE(toolbox.getMark(), nullptr);
        toolbox.configureButton()->click();
        toolbox.markButton()->click();
        toolbox.removeButton()->click();
        toolbox.refBox()->click();
        toolbox.deltaBox()->click();
        toolbox.markTypeCombo()->setCurrentIndex(toolbox.markTypeCombo()->count() - 1);
        toolbox.seriesCombo()->setCurrentIndex(0);
        toolbox.positionField()->setText(QStringLiteral("1450"));
        QTest::keyClick(toolbox.positionField(), Qt::Key_Return);
        toolbox.defaultColorButton()->click();
        toolbox.resetColorsButton()->click();
        QVERIFY(_picker_calls.isEmpty());
        toolbox.resetPoolItem();
        QVERIFY(toolbox.isHidden());
    }

    // The remove button removes the bound mark; a row handed back does nothing.
    void removeAndReset()
    {
        create(1450.0);
        Mark* mark = create(1500.0);
        auto toolbox = bound(mark, 1);
        toolbox->show();
        toolbox->removeButton()->click();
        QCOMPARE(store().count(), 1);
        QVERIFY(toolbox->isHidden());

        auto other = bound(store().getMark(0));
        other->show();
        other->resetPoolItem();
        QVERIFY(other->isHidden());
        QCOMPARE(other->getMark(), nullptr);
        QCOMPARE(other->getChartView(), nullptr);
        other->removeButton()->click();
        other->refBox()->click();
        other->markButton()->click();
        QCOMPARE(store().count(), 1);
        QVERIFY(store().getMark(0)->markState()->isPlain());
    }
};
