#pragma once

#include <QColor>
#include <QString>
#include <functional>

class QWidget;

namespace Ui::Components {

// The colour dialog of the pages. The handler is replaceable so that tests can answer it instead of
// blocking on a modal dialog. GUI thread only.
class ColorPicker {
public:
    // The chosen colour; an invalid one when the user cancelled.
    using Handler = std::function<QColor(const QColor& initial, QWidget* parent, const QString& title)>;

    static QColor pick(const QColor& initial, QWidget* parent, const QString& title);

    // An empty handler restores QColorDialog::getColor.
    static void setHandler(Handler handler);

private:
    static Handler& handler();
};

} // namespace Ui::Components
