#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QStackedWidget;
class QWidget;

namespace Ui::Components {

// Keeps a page stack as wide as its widest page needs in the current language and fonts, never narrower
// than a least width: a page is a layout around a scroll area, and what its content needs (labels and
// buttons at the width of their texts) plus the area's frame and scroll bar is what it gets. The pages'
// own width caps are lifted. The stack is fitted again, once per event-loop turn, whenever a page or its
// content asks for a new layout (a text, a font or a widget changed), when a page goes in or out of use
// and when the current page changes.
class PageStackFit : public QObject {
    Q_OBJECT

public:
    // A page whose dynamic property of this name is false is out of use (its class is not loaded): it does
    // not widen the stack unless it is the page shown.
    static constexpr const char* IN_USE_PROPERTY = "tqs_page_in_use";

    // Owned by the stack.
    PageStackFit(QStackedWidget* stack, int least_width);
    // Marks a page in or out of use; the stack is fitted again on the next turn.
    static void setPageInUse(QWidget* page, bool in_use);

    // The width the stack needs now.
    int neededWidth() const;
    // Fits the stack at once.
    void fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget* page);

    QPointer<QStackedWidget> _stack;
    const int _least_width;
    // Zero-delay and single-shot: many layout requests of one turn end in one fit.
    QTimer _fit_timer;
};

} // namespace Ui::Components
