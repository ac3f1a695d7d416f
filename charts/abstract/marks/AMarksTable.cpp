/*
 * A floating widget, hidden at first, that lists the marks' texts in the system fixed-width font
 * near the top right of the chart's plot area. Rows from rowsText go into a label inside a scroll
 * area. Each refresh then recomputes width, height and position in that order, because the
 * position depends on the width and the height on the label's adjusted size. Language loads and
 * mark updates trigger refreshes, and the font point size is the one stored setting, clamped to
 * its bounds on restore.
 */
#include "charts/abstract/marks/AMarksTable.h"

#include "charts/abstract/AChartView.h"
#include "charts/abstract/ChartViewSettings.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/managers/MLocalization.h"
#include "core/managers/stm/ZSettings.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <algorithm>

namespace ZChart::Marks {

namespace {

const QString KEY_FONT_SIZE = QStringLiteral("marks_table_font_size");
const QString NOTE_FONT_SIZE = QStringLiteral("Point size of font used in marks table");

} // namespace

AMarksTable::AMarksTable(Abstract::AChartView* chart_view) : QWidget(nullptr), _chart_view(chart_view)
{
    Z_ASSERT((_chart_view) != nullptr);
    hide();
    _font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    _font.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
    _font.setPointSize(_font_size);
    setupUi();
    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &AMarksTable::slotLangLoaded);
}

AMarksTable::~AMarksTable() = default;

void AMarksTable::logStep(const char* step) const
{
    // Logged as "<scope>::<step>" under the table's tag at info level.
    ZCore::Utility::logStep(tag(), (QByteArray(scope()) + "::" + step).constData(), QtInfoMsg);
}

void AMarksTable::setupUi()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The vertical bar is only 4 px wide, and the horizontal bar never shows, so the width alone
    // must fit the text.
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

    // Colour and font are applied only once the label exists, since both skip their work without
    // it.
    applyTextColour();
    applyFontSize();
    setStyleSheet(QStringLiteral("border: none; background-color: rgba(0, 0, 0, 0);"));
}

void AMarksTable::applyTextColour()
{
    if (!_label)
        return;
    QPalette palette = _label->palette();
    // Theme 0 gives black text; any other value gives white.
    palette.setColor(_label->foregroundRole(), _theme == 0 ? Qt::black : Qt::white);
    _label->setPalette(palette);
}

void AMarksTable::setTheme(int theme)
{
    _theme = theme;
    applyTextColour();
}

void AMarksTable::applyFontSize()
{
    // A size the font refuses leaves its former size.
    _font.setPointSize(int(_font_size));
    if (_label)
        _label->setFont(_font);
    updateWidth();
}

int AMarksTable::narrowestWidth() const
{
    // The floor width: WIDTH_CHARS letters 'w' in the current font.
    return QFontMetrics(_font).horizontalAdvance(QString(WIDTH_CHARS, QLatin1Char('w')));
}

void AMarksTable::updateWidth()
{
    // The label's own width, its left margin and the scroll bar: no row is ever cut at the right, whatever
    // the language, font and screen resolution make of its characters.
    const int text_width = _label && !_label->text().isEmpty() ? _label->sizeHint().width() + TEXT_CHROME : 0;
    // The wider of the floor and the label plus TEXT_CHROME; an empty label leaves the floor.
    setFixedWidth(std::max(narrowestWidth(), text_width));
}

void AMarksTable::refreshRows()
{
    if (_label) {
        _label->setText(rowsText().trimmed());
        // adjustSize makes the label's height follow the new text before updateHeight reads it.
        _label->adjustSize();
    }
    updateWidth();
    updateHeight();
    updatePosition();
}

QRect AMarksTable::area() const
{
    if (!_chart_view)
        return QRect();
    // The view shows its scene unscrolled: scene and view coordinates agree.
    const QtCharts::QChart* chart = _chart_view->chart();
    const QRect plot = chart ? chart->mapRectToScene(chart->plotArea()).toAlignedRect() : QRect();
    // With no chart, or with an invalid plot rectangle, the whole view rectangle is used.
    return plot.isValid() ? plot : _chart_view->rect();
}

void AMarksTable::updatePosition()
{
    if (!_chart_view)
        return;
    // Inside the plot area: above it sits the chart title.
    const QRect inside = area();
    // Right-aligned _margin_h inside the area's right edge and _margin_v below its top; a table
    // wider than the area is pinned to its left edge.
    move(std::max(inside.left(), inside.right() + 1 - _margin_h - width()), inside.top() + _margin_v);
}

void AMarksTable::updateHeight()
{
    if (!_chart_view || !_label)
        return;
    // The label height plus 6, capped at the area height less both vertical margins and never
    // negative; the scroll area takes whatever does not fit.
    setFixedHeight(std::max(0, std::min(area().height() - 2 * _margin_v, _label->height() + 6)));
}

void AMarksTable::updateMarks()
{
    // The marks are relocated before the rows are rebuilt, and listeners hear of the new positions
    // last.
    relocateAll(true);
    refreshRows();
    emit signalMarksUpdatedPos();
}

void AMarksTable::relocateMarks()
{
    relocateAll(false);
}

void AMarksTable::slotLangLoaded()
{
    refreshRows();
}

void AMarksTable::slotMarkUpdated()
{
    updateMarks();
}

void AMarksTable::slotMarkChangedPos()
{
    refreshRows();
}

void AMarksTable::slotMarkRemoving(int /*removing_mark_index*/)
{
    refreshRows();
}

void AMarksTable::slotMarksListBecameEmpty()
{
    hide();
}

void AMarksTable::generateDefaultSettings(ZCore::ZSettings* settings)
{
    logStep("generateDefaultSettings");
    if (!settings)
        return;
    settings->setNote(KEY_FONT_SIZE, NOTE_FONT_SIZE);
    settings->setValue(KEY_FONT_SIZE, DEFAULT_FONT_SIZE);
}

void AMarksTable::saveSettings(ZCore::ZSettings* settings)
{
    logStep("saveSettings");
    if (!settings)
        return;
    settings->setNote(KEY_FONT_SIZE, NOTE_FONT_SIZE);
    settings->setValue(KEY_FONT_SIZE, _font_size);
}

void AMarksTable::restoreSettings(ZCore::ZSettings* settings)
{
    logStep("restoreSettings");
    if (!settings)
        return;
    quint64 size = DEFAULT_FONT_SIZE;
    // A value that readUnsigned refuses, with 0xFFFF as its limit, falls back to the default size.
    if (!Abstract::readUnsigned(settings->value(KEY_FONT_SIZE), 0xFFFF, size))
        size = DEFAULT_FONT_SIZE;
    // A size outside MIN_FONT_SIZE..MAX_FONT_SIZE is moved to the nearer bound and logged as a
    // warning.
    const quint64 bounded = std::clamp<quint64>(size, MIN_FONT_SIZE, MAX_FONT_SIZE);
    if (bounded != size)
        ZCore::Utility::logLine(tag(), QtWarningMsg,
                                QStringLiteral(">> marks table font size %1 is out of %2..%3, using %4")
                                    .arg(size)
                                    .arg(MIN_FONT_SIZE)
                                    .arg(MAX_FONT_SIZE)
                                    .arg(bounded));
    _font_size = quint16(bounded);
    // Reapplying the size also refits the width to the new font.
    applyFontSize();
}

} // namespace ZChart::Marks
