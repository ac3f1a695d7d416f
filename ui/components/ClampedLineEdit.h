#pragma once

#include "core/common/ITaggable.h"

#include <QLineEdit>

class QValidator;

namespace Ui::Components {

// The shared numeric line edit of the scan, generator and marker pages. Keeps its value inside the range
// of its validator, steps it with Up and Down, and reports every commit (Return, Enter, an arrow step,
// leaving an edited field) through QLineEdit's returnPressed.
class ClampedLineEdit : public QLineEdit, public ZCore::ITaggable {
    Q_OBJECT
    Q_INTERFACES(ZCore::ITaggable)

public:
    explicit ClampedLineEdit(QWidget* parent = nullptr);
    ~ClampedLineEdit() override;

    QString tag() const override;

    void setCommitOnFocusOut(bool commit) { _commit_on_focus_out = commit; }
    void setShowSign(bool show_sign) { _show_sign = show_sign; }
    void setStep(float step) { _step = step; }
    float step() const { return _step; }
    bool isEdited() const { return _edited; }

    // Call once, after the validator is set.
    virtual void initConnections();
    // Writes the text back inside the validator's range; emits nothing.
    virtual void clampValue();
    virtual void stepValue(bool up);
    virtual const QValidator* getValidator() const;
    virtual QString formatDouble(double value, int decimals) const;
    virtual QString formatInt(int value) const;
    // The width at which the field shows the text whole, the cursor after it included.
    int widthFor(const QString& text) const;
    // Model to view; ignored while the user has the focus.
    virtual void setValue(double value, int decimals);
    virtual void setIntValue(int value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    void warn(const QString& text) const;

private:
    // An empty or non-numeric text in a numeric field: shows the last value the program wrote and
    // returns true.
    bool refuseUnreadable();

    bool _has_focus = false;
    bool _show_sign = false;
    bool _edited = false;
    bool _commit_on_focus_out = true;
    float _step = 5.0f;
    bool _user_change = false;
    QString _stored_text;
};

} // namespace Ui::Components
