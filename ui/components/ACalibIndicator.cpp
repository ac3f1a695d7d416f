/*
 * A status-bar strip that spells the reflection standards of a vector calibration in coloured
 * letters, one colour per range-match state. A subclass calls bindCalibration once its members are
 * set; that builds a read-only single-line text box sized to the font and links the calibration's
 * match updates and language loads to the subclass's updateText. updateText is expected to rebuild
 * the line through clearText and appendText, which do nothing until initUi has created the box.
 */
#include "ui/components/ACalibIndicator.h"

#include "core/common/ZAssert.h"
#include "core/common/modules/UI.h"
#include "core/managers/MLocalization.h"
#include "core/services/abstract/ASVectorCalibration.h"
#include "core/services/abstract/TScanRange.h"
#include "ui/components/ModeAssert.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/MainWindowUi.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QTextDocument>
#include <QTextEdit>

namespace Ui::Components {

namespace {

constexpr int FONT_POINTS = 15;
constexpr int FONT_WEIGHT = 75;
// Extra pixels added after each character, since the spacing is absolute rather than a percentage.
constexpr qreal LETTER_SPACING = 1.0;
// The widest line any mode writes fits this many "w".
constexpr int WIDTH_LETTERS = 18;

// One letter of the line and the calibration-type bit that must be set for it to appear.
struct TStandardLetter {
    quint8 bit;
    const char* text;
};
// Short, open and load: the bits both vector modes give them, in the order they are shown.
constexpr TStandardLetter REFLECTION_LETTERS[] = {{2, "S"}, {1, "O"}, {4, "L"}};

} // namespace

// The widget starts with no Qt parent; the window is kept only in _parent, and _ui is left null
// when no window is given.
ACalibIndicator::ACalibIndicator(::MainWindow* parent)
    : QWidget(nullptr), _parent(parent), _ui(parent ? parent->getUi() : nullptr)
{
    _font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    _font.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
    _font.setPointSize(FONT_POINTS);
    _font.setWeight(FONT_WEIGHT);
    _font.setLetterSpacing(QFont::AbsoluteSpacing, LETTER_SPACING);
    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &ACalibIndicator::slotLangLoaded);
}

ACalibIndicator::~ACalibIndicator()
{
    delete _text;
}

QColor ACalibIndicator::colorForMatchState(quint8 match_state) const
{
    // Not compared and same share one colour, so a range that was never compared looks like a
    // match.
    switch (match_state) {
    case ZData::TScanRange::MATCH_NOT_COMPARED:
    case ZData::TScanRange::MATCH_SAME:
        return _same_range_color;
    case ZData::TScanRange::MATCH_INSIDE:
        return _inside_range_color;
    case ZData::TScanRange::MATCH_OUTSIDE:
        return _outside_range_color;
    default:
        return QColor(Qt::yellow);
    }
}

void ACalibIndicator::slotLangLoaded()
{
    updateText();
}

void ACalibIndicator::bindCalibration(const QString& mode, ZData::Abstract::ASVectorCalibration* calib,
                                      const void* ds)
{
    // Both checks run before initUi, so the line is only built for a mode whose members are set.
    assertModeMember(calib, mode, "calib");
    assertModeMember(ds, mode, "ds");
    Z_ASSERT((_parent) != nullptr);
    Z_ASSERT((_ui) != nullptr);
    initUi();
    // A null calib gets no connection, so the line keeps what the first updateText call in initUi
    // drew.
    if (calib)
        connect(calib, &ZData::Abstract::ASVectorCalibration::signalUpdatedRangeMatches, this,
                &ACalibIndicator::updateText);
}

void ACalibIndicator::appendReflectionStandards(quint8 calib_type, const QColor& colour)
{
    // Each bit is tested alone, so calib_type 6 (bits 2 and 4) gives "SL", 1 gives "O" and 7 gives
    // "SOL".
    for (const TStandardLetter& letter : REFLECTION_LETTERS)
        if ((calib_type & letter.bit) == letter.bit)
            appendText(QLatin1String(letter.text), colour);
}

void ACalibIndicator::initUi()
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    _text = new QTextEdit();
    _text->setReadOnly(true);
    _text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _text->setFrameShape(QFrame::NoFrame);
    _text->setLineWrapMode(QTextEdit::NoWrap);
    // Keeping one block makes the box hold a single paragraph, which matches the one-line height
    // set below.
    _text->document()->setMaximumBlockCount(1);
    _text->setContentsMargins(5, 0, 5, 0);
    _text->document()->setDocumentMargin(0);
    // With no interaction, no focus and an arrow cursor, the box behaves as a label.
    _text->setTextInteractionFlags(Qt::NoTextInteraction);
    _text->setTabChangesFocus(false);
    _text->setFocusPolicy(Qt::NoFocus);
    _text->viewport()->setCursor(Qt::ArrowCursor);
    _text->setFont(_font);
    // The line blends into the status bar.
    if (_ui)
        ZCore::UtilityModules::UI::copyPaletteBrush(_ui->sb_main, QPalette::Window, _text, QPalette::Base);
    layout->addWidget(_text);

    const QFontMetrics metrics(_font);
    // The width is the advance of 18 "w" in the bold fixed font, so it follows the font and letter
    // spacing.
    setFixedWidth(metrics.horizontalAdvance(QString(WIDTH_LETTERS, QLatin1Char('w'))));
    setFixedHeight(metrics.lineSpacing());
    // This draw needs _text to exist, so it has to come after the box is created.
    updateText();
}

void ACalibIndicator::clearText()
{
    if (_text)
        _text->clear();
}

void ACalibIndicator::appendText(const QString& text, const QColor& colour)
{
    if (!_text)
        return;
    // The colour applies to the text inserted at the cursor, so each appended piece can have its
    // own colour.
    _text->setTextColor(colour);
    _text->insertPlainText(text);
}

} // namespace Ui::Components
