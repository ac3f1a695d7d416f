#include "charts/HX/marks/ZHXMarksTable.h"

#include "charts/HX/EHXMarkType.h"
#include "charts/HX/ZHXChartView.h"
#include "charts/HX/marks/AHXMarkMove.h"
#include "charts/HX/marks/AHXMarkProcess.h"
#include "charts/HX/marks/ZHXMark.h"
#include "charts/HX/marks/ZHXMarksStore.h"
#include "charts/abstract/ChartViewSettings.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/managers/MLocalization.h"
#include "core/managers/stm/ZSettings.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <algorithm>

namespace ZChart::HX {

namespace {

const QString KEY_FONT_SIZE = QStringLiteral("marks_table_font_size");
const QString NOTE_FONT_SIZE = QStringLiteral("Point size of font used in marks table");

} // namespace

ZHXMarksTable::ZHXMarksTable(ZHXChartView* chart_view)
    : QWidget(nullptr), _chart_view(chart_view),
      _marks_store(chart_view ? chart_view->getMarksStore() : nullptr)
{
    Z_ASSERT((_chart_view) != nullptr);
    Z_ASSERT((_marks_store) != nullptr);
    // Shown once it lists a mark.
    hide();
    _font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    _font.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
    _font.setPointSize(_font_size);
    setupUi();

    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &ZHXMarksTable::slotLangLoaded);
    if (_marks_store) {
        connect(_marks_store, &ZHXMarksStore::signalBecameEmpty, this,
                &ZHXMarksTable::slotMarksListBecameEmpty);
        connect(_marks_store, &ZHXMarksStore::signalCreated, this, &ZHXMarksTable::slotMarkCreated);
        connect(_marks_store, &ZHXMarksStore::signalRemoving, this, &ZHXMarksTable::slotMarkRemoving);
    }
}

ZHXMarksTable::~ZHXMarksTable() = default;

QString ZHXMarksTable::tag() const
{
    return QStringLiteral("ZHXMarksTable");
}

void ZHXMarksTable::setupUi()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setStyleSheet(QStringLiteral("QScrollBar:vertical { width: 4px }"));
    grid->addWidget(scroll);

    auto* contents = new QWidget(scroll);
    auto* column = new QVBoxLayout(contents);
    column->setContentsMargins(3, 3, 0, 3);
    _label = new QLabel(contents);
    _label->setStyleSheet(QStringLiteral("background-color: transparent"));
    _label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    column->addWidget(_label);
    scroll->setWidget(contents);

    applyTextColour();
    applyFontSize();
    setStyleSheet(QStringLiteral("border: none; background-color: rgba(0, 0, 0, 0);"));
}

void ZHXMarksTable::applyTextColour()
{
    if (!_label)
        return;
    QPalette palette = _label->palette();
    palette.setColor(_label->foregroundRole(), _theme == 0 ? Qt::black : Qt::white);
    _label->setPalette(palette);
}

void ZHXMarksTable::setTheme(int theme)
{
    _theme = theme;
    applyTextColour();
}

void ZHXMarksTable::applyFontSize()
{
    // A size the font refuses leaves its former size.
    _font.setPointSize(int(_font_size));
    if (_label)
        _label->setFont(_font);
    setFixedWidth(QFontMetrics(_font).horizontalAdvance(QString(WIDTH_CHARS, QLatin1Char('w'))));
}

void ZHXMarksTable::refreshRows()
{
    QString text;
    if (_marks_store) {
        for (int i = 0; i < _marks_store->count(); ++i) {
            if (const AHXMarkProcess* process = _marks_store->getMark(i)->getProcess())
                text += process->labelText();
        }
    }
    if (_label) {
        _label->setText(text.trimmed());
        _label->adjustSize();
    }
    updateHeight();
    updatePosition();
}

QRect ZHXMarksTable::area() const
{
    if (!_chart_view)
        return QRect();
    // The view shows its scene unscrolled: scene and view coordinates agree.
    const QtCharts::QChart* chart = _chart_view->chart();
    const QRect plot = chart ? chart->mapRectToScene(chart->plotArea()).toAlignedRect() : QRect();
    return plot.isValid() ? plot : _chart_view->rect();
}

void ZHXMarksTable::updatePosition()
{
    if (!_chart_view)
        return;
    // Inside the plot area: above it sits the chart title.
    const QRect inside = area();
    move(std::max(inside.left(), inside.right() + 1 - _margin_h - width()), inside.top() + _margin_v);
}

void ZHXMarksTable::updateHeight()
{
    if (!_chart_view || !_label)
        return;
    setFixedHeight(std::max(0, std::min(area().height() - 2 * _margin_v, _label->height() + 6)));
}

void ZHXMarksTable::relocate(ZHXMark* mark, QVector<QVector<int>>& peaks, bool restore_others) const
{
    AHXMarkMove* move = mark->getMove();
    if (!move || !_chart_view)
        return;
    const QVector<std::pair<int, int>>& min_max = _chart_view->getMinMaxIndices();
    const int series_idx = mark->getSeriesIndex();
    switch (EHXMarkType(mark->getType())) {
    case EHXMarkType::MIN_VALUE:
        if (series_idx < min_max.size())
            move->setIndex(min_max[series_idx].first);
        break;
    case EHXMarkType::MAX_VALUE:
        if (series_idx < min_max.size())
            move->setIndex(min_max[series_idx].second);
        break;
    case EHXMarkType::DTF_PEAK:
        // Without a peak left for its series, or beyond the view's lists, the mark stays where it is.
        if (series_idx < peaks.size() && !peaks[series_idx].isEmpty())
            move->setIndex(peaks[series_idx].takeFirst());
        break;
    default:
        if (restore_others)
            move->restorePosition();
        break;
    }
}

void ZHXMarksTable::updateMarks()
{
    if (_chart_view && _marks_store) {
        // Each DTF-peak mark takes the next remaining peak of its series.
        QVector<QVector<int>> peaks = _chart_view->getDTFPeaks();
        for (int i = 0; i < _marks_store->count(); ++i) {
            ZHXMark* mark = _marks_store->getMark(i);
            AHXMarkMove* move = mark->getMove();
            if (!move)
                continue;
            const int before = move->getIndex();
            relocate(mark, peaks, false);
            move->moveBy(0);
            if (move->getIndex() != before)
                mark->emitChangedPos();
        }
    }
    refreshRows();
    emit signalMarksUpdatedPos();
}

void ZHXMarksTable::relocateMarks()
{
    if (!_chart_view || !_marks_store)
        return;
    QVector<QVector<int>> peaks = _chart_view->getDTFPeaks();
    for (int i = 0; i < _marks_store->count(); ++i)
        relocate(_marks_store->getMark(i), peaks, true);
}

void ZHXMarksTable::slotLangLoaded()
{
    refreshRows();
}

void ZHXMarksTable::slotMarkUpdated()
{
    updateMarks();
}

void ZHXMarksTable::slotMarkChangedPos()
{
    refreshRows();
}

void ZHXMarksTable::slotMarkCreated(int new_mark_index)
{
    if (!_marks_store || new_mark_index < 0 || new_mark_index >= _marks_store->count())
        return;
    ZHXMark* mark = _marks_store->getMark(new_mark_index);
    connect(mark, &ZHXMark::signalUpdated, this, &ZHXMarksTable::slotMarkUpdated);
    connect(mark, &ZHXMark::signalChangedPos, this, &ZHXMarksTable::slotMarkChangedPos);
    refreshRows();
    show();
}

void ZHXMarksTable::slotMarkRemoving(int /*removing_mark_index*/)
{
    refreshRows();
}

void ZHXMarksTable::slotMarksListBecameEmpty()
{
    hide();
}

void ZHXMarksTable::generateDefaultSettings(ZCore::ZSettings* settings)
{
    ZCore::Utility::logStep(tag(), "ZChart::HX::ZHXMarksTable::generateDefaultSettings", QtInfoMsg);
    if (!settings)
        return;
    settings->setNote(KEY_FONT_SIZE, NOTE_FONT_SIZE);
    settings->setValue(KEY_FONT_SIZE, DEFAULT_FONT_SIZE);
}

void ZHXMarksTable::saveSettings(ZCore::ZSettings* settings)
{
    ZCore::Utility::logStep(tag(), "ZChart::HX::ZHXMarksTable::saveSettings", QtInfoMsg);
    if (!settings)
        return;
    settings->setNote(KEY_FONT_SIZE, NOTE_FONT_SIZE);
    settings->setValue(KEY_FONT_SIZE, _font_size);
}

void ZHXMarksTable::restoreSettings(ZCore::ZSettings* settings)
{
    ZCore::Utility::logStep(tag(), "ZChart::HX::ZHXMarksTable::restoreSettings", QtInfoMsg);
    if (!settings)
        return;
    quint64 size = DEFAULT_FONT_SIZE;
    if (!Abstract::readUnsigned(settings->value(KEY_FONT_SIZE), 0xFFFF, size))
        size = DEFAULT_FONT_SIZE;
    const quint64 bounded = std::clamp<quint64>(size, MIN_FONT_SIZE, MAX_FONT_SIZE);
    if (bounded != size)
        ZCore::Utility::logLine(tag(), QtWarningMsg,
                                QStringLiteral(">> marks table font size %1 is out of %2..%3, using %4")
                                    .arg(size)
                                    .arg(MIN_FONT_SIZE)
                                    .arg(MAX_FONT_SIZE)
                                    .arg(bounded));
    _font_size = quint16(bounded);
    applyFontSize();
}

} // namespace ZChart::HX
