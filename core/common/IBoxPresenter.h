#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace ZCore {

// Shows the message boxes of the system. The logger owns one and routes every box through it;
// tests replace it with one that records the box and answers at once.
class IBoxPresenter {
public:
    struct Box {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        QString text; // already stripped of its log prefix
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
        bool modal = true;
        QPointer<QWidget> parent;
    };

    virtual ~IBoxPresenter() = default;

    // Called only on the GUI thread while the application object lives. A modal box returns the
    // button that closed it; a modeless one returns NoButton at once.
    virtual QMessageBox::StandardButton present(const Box& box) = 0;
};

} // namespace ZCore
