#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace ZCore {

// Qt's own about box. The handler is replaceable so that tests can count the boxes instead of
// blocking on a modal one. GUI thread only.
class AboutQtBox {
public:
    using Handler = std::function<void(QWidget* parent, const QString& title)>;

    static void show(QWidget* parent, const QString& title);

    // An empty handler restores QMessageBox::aboutQt.
    static void setHandler(Handler handler);

private:
    static Handler& handler();
};

} // namespace ZCore
