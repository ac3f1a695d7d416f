#include "ui/components/ClampedLineEdit.h"

#include "core/common/Utility.h"
#include "ui/components/ZDoubleValidator.h"

#include <QFontMetricsF>
#include <QIntValidator>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtMath>
#include <algorithm>

namespace Ui::Components {

namespace {

const ZDoubleValidator* asDouble(const QValidator* validator)
{
    return qobject_cast<const ZDoubleValidator*>(validator);
}

const QIntValidator* asInt(const QValidator* validator)
{
    return qobject_cast<const QIntValidator*>(validator);
}

bool parseDouble(const ZDoubleValidator* validator, const QString& text, double& value)
{
    const std::optional<double> parsed = validator->parse(text);
    if (parsed)
        value = *parsed;
    return parsed.has_value();
}

// What QLineEdit keeps free at each side of its text.
constexpr int TEXT_SIDE_MARGIN = 2;

} // namespace

ClampedLineEdit::ClampedLineEdit(QWidget* parent) : QLineEdit(parent) {}

ClampedLineEdit::~ClampedLineEdit() = default;

QString ClampedLineEdit::tag() const
{
    static const QString name = QStringLiteral("ClampedLineEdit");
    return name;
}

void ClampedLineEdit::warn(const QString& text) const
{
    ZCore::Utility::logLine(tag(), QtWarningMsg, text);
}

void ClampedLineEdit::initConnections()
{
    connect(this, &QLineEdit::inputRejected, this, &ClampedLineEdit::clampValue, Qt::UniqueConnection);
    // QLineEdit emits textEdited ahead of textChanged for the user's own changes. A change the program
    // makes while the user is not editing is the value an unreadable text falls back to; commits and
    // model writes record it below. The clear button empties the field first and announces the edit
    // afterwards, but leaves the text modified, which a text the program sets never is.
    connect(
        this, &QLineEdit::textEdited, this,
        [this] {
            _edited = true;
            _user_change = true;
        },
        Qt::UniqueConnection);
    connect(
        this, &QLineEdit::textChanged, this,
        [this](const QString& text) {
            if (!_user_change && !_edited && !isModified())
                _stored_text = text;
            _user_change = false;
        },
        Qt::UniqueConnection);
    _stored_text = text();
}

bool ClampedLineEdit::refuseUnreadable()
{
    const QValidator* current = validator();
    // An empty text is no number whatever the validator.
    bool readable = !text().trimmed().isEmpty();
    if (!readable) {
    } else if (const ZDoubleValidator* dv = asDouble(current)) {
        readable = dv->parse(text()).has_value();
    } else if (asInt(current)) {
        text().toInt(&readable, 10);
    }
    // With no value written by the program yet, the owner decides what the text means.
    if (readable || _stored_text.isEmpty())
        return false;
    warn(QStringLiteral(">> refused a text that is not a number: \"%1\"").arg(text()));
    setText(_stored_text);
    _edited = false;
    return true;
}

const QValidator* ClampedLineEdit::getValidator() const
{
    const QValidator* current = validator();
    if (!current)
        warn(QStringLiteral(">> validator is not set"));
    return current;
}

void ClampedLineEdit::clampValue()
{
    const QValidator* current = getValidator();
    if (const ZDoubleValidator* dv = asDouble(current)) {
        double value = 0.0;
        if (!parseDouble(dv, text(), value)) {
            warn(QStringLiteral(">> ZDoubleValidator was used but value cannot be casted to double type: ") +
                 text());
            return;
        }
        setText(formatDouble(std::max(std::min(value, dv->top()), dv->bottom()), dv->decimals()));
    } else if (const QIntValidator* iv = asInt(current)) {
        bool ok = false;
        const int value = text().toInt(&ok, 10);
        if (!ok) {
            warn(QStringLiteral(">> QIntValidator was used but value cannot be casted to int type: ") +
                 text());
            return;
        }
        setText(formatInt(std::max(iv->bottom(), std::min(value, iv->top()))));
    } else {
        ZCore::Utility::logLine(
            tag(), QtDebugMsg,
            QStringLiteral(
                ">> current validator doesn't appear to be neither QIntValidator nor ZDoubleValidator"));
    }
}

void ClampedLineEdit::stepValue(bool up)
{
    const double amount = up ? double(_step) : -double(_step);
    const QValidator* current = getValidator();
    if (const ZDoubleValidator* dv = asDouble(current)) {
        double value = 0.0;
        if (!parseDouble(dv, text(), value)) {
            warn(QStringLiteral(">> change value can't parse given text as double: ") + text());
            return;
        }
        setText(formatDouble(value + amount, dv->decimals()));
    } else if (asInt(current)) {
        bool ok = false;
        const int value = text().toInt(&ok, 10);
        if (!ok) {
            warn(QStringLiteral(">> change value can't parse given text as double: ") + text());
            return;
        }
        // Truncated towards zero: a step below 1 leaves the value as it is.
        const qint64 stepped = qint64(value) + qint64(amount);
        setText(formatInt(int(std::clamp<qint64>(stepped, INT_MIN, INT_MAX))));
    } else {
        ZCore::Utility::logLine(
            tag(), QtDebugMsg,
            QStringLiteral(
                ">> current validator doesn't appear to be neither QIntValidator nor QDoubleValidator"));
        return;
    }
    clampValue();
    _stored_text = text();
    emit returnPressed();
}

QString ClampedLineEdit::formatDouble(double value, int decimals) const
{
    if (_show_sign)
        return QString::asprintf(
            (QStringLiteral("%+.") + QString::number(decimals) + QStringLiteral("f")).toLatin1(), value);
    return QString::number(value, 'f', decimals);
}

QString ClampedLineEdit::formatInt(int value) const
{
    if (_show_sign)
        return QString::asprintf("%+i", value);
    return QString::number(value);
}

int ClampedLineEdit::widthFor(const QString& text) const
{
    ensurePolished();
    QStyleOptionFrame option;
    initStyleOption(&option);
    // QLineEdit scrolls its text once the text and the cursor after it take more than its line.
    const int cursor = style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, this);
    const QMargins text_margins = textMargins();
    const QMargins margins = contentsMargins();
    const int content = qCeil(QFontMetricsF(font()).horizontalAdvance(text)) + 1 + cursor +
                        2 * TEXT_SIDE_MARGIN + text_margins.left() + text_margins.right() + margins.left() +
                        margins.right();
    return style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(content, sizeHint().height()), this)
        .width();
}

void ClampedLineEdit::setValue(double value, int decimals)
{
    // The model's value is what an unreadable text falls back to, also while the user types.
    _stored_text = formatDouble(value, decimals);
    if (!_has_focus)
        setText(_stored_text);
}

void ClampedLineEdit::setIntValue(int value)
{
    _stored_text = formatInt(value);
    if (!_has_focus)
        setText(_stored_text);
}

void ClampedLineEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Kept from QLineEdit, which would emit returnPressed a second time.
        event->accept();
        // Nothing is committed for an empty or non-numeric text: the owner would read it as 0.
        if (refuseUnreadable())
            return;
        clampValue();
        _stored_text = text();
        _edited = false;
        emit returnPressed();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        event->accept();
        stepValue(event->key() == Qt::Key_Up);
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void ClampedLineEdit::focusInEvent(QFocusEvent* event)
{
    _has_focus = true;
    QLineEdit::focusInEvent(event);
}

void ClampedLineEdit::focusOutEvent(QFocusEvent* event)
{
    _has_focus = false;
    if (_commit_on_focus_out && _edited && !refuseUnreadable()) {
        // Committed as Return commits it, so the owner reads the text the field then shows.
        clampValue();
        _stored_text = text();
        _edited = false;
        emit returnPressed();
    }
    QLineEdit::focusOutEvent(event);
}

} // namespace Ui::Components
