/*
 * Provides widget helpers: text and button colours through style sheets and palettes, placement on
 * screens, and temporary or self-deleting display. The widget helpers return quietly on a null
 * pointer, except prependLabelText, which asserts first, and the two placement helpers, which log
 * a warning. tryToFixWidgetScreenPos falls back to setWidgetAtScreenCenter on the primary screen.
 */
#include "core/common/modules/UI.h"

#include "core/common/Utility.h"
#include "core/common/ZAssert.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDebug>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPixmapCache>
#include <QScreen>
#include <QStandardItemModel>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <memory>

namespace ZCore::UtilityModules::UI {

namespace {

void warnNullWidget()
{
    ZCore::Utility::logLine(tag(), QtWarningMsg, QStringLiteral(">> given widget is nullptr"));
}

QString rgbStyle(const QColor& colour)
{
    // Only red, green and blue are written, so any alpha is dropped.
    return QStringLiteral("color: rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

bool isOnAnyScreen(const QWidget* widget)
{
    // A child's frame is relative to its parent, so its top-left is moved to global coordinates,
    // which are the same coordinates screen geometry uses.
    QRect frame = widget->frameGeometry();
    if (!widget->isWindow())
        frame.moveTopLeft(widget->mapToGlobal(QPoint(0, 0)));
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Any overlap, even one pixel, counts as visible, and with no screens the result is false.
    return std::any_of(screens.cbegin(), screens.cend(),
                       [&frame](const QScreen* screen) { return screen->geometry().intersects(frame); });
}

} // namespace

QString tag()
{
    return QStringLiteral("Utility::UI");
}

void prependLabelText(QLabel* label, const QString& text)
{
    Z_ASSERT((label) != nullptr);
    if (!label)
        return;
    // With label text "B" and text "A", the label shows "AB".
    label->setText(text + label->text());
}

void setTextColor(QWidget* widget, const QColor& colour)
{
    if (!widget)
        return;
    // This replaces the widget's whole style sheet.
    widget->setStyleSheet(rgbStyle(colour));
}

void prependTextColor(QWidget* widget, const QColor& colour)
{
    if (!widget)
        return;
    // The colour goes in front of the existing sheet, for example "color: rgb(255, 0, 0); <old
    // sheet>".
    widget->setStyleSheet(QStringLiteral("%1; %2").arg(rgbStyle(colour), widget->styleSheet()));
}

void setButtonColor(QWidget* widget, const QColor& colour)
{
    if (!widget)
        return;
    const QBrush brush(colour, Qt::SolidPattern);
    bool same = true;
    // If all three groups already hold this brush, the function returns early, which skips both
    // setPalette and the cache clear.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        same = same && widget->palette().brush(group, QPalette::Button) == brush;
    if (same)
        return;
    QPalette palette = widget->palette();
    // setBrush without a group sets the brush for every group.
    palette.setBrush(QPalette::Button, brush);
    widget->setPalette(palette);
    // Every palette set is a new one to the style, which caches the button's pictures under it: those of the
    // palette replaced would never be asked for again, and each change (a connect, a pause) would add more.
    QPixmapCache::clear();
}

void copyPaletteBrush(QWidget* source, QPalette::ColorRole sourceRole, QWidget* target,
                      QPalette::ColorRole targetRole)
{
    if (!source || !target)
        return;
    QPalette palette = target->palette();
    // Only the source's Active brush is read, and it is written to every group of the target.
    palette.setBrush(targetRole, source->palette().brush(QPalette::Active, sourceRole));
    target->setPalette(palette);
}

void setComboItemEnabled(QComboBox* comboBox, int row, bool enabled)
{
    if (!comboBox)
        return;
    // QComboBox's default model is a QStandardItemModel, so other models are ignored. An
    // out-of-range row gives a null item and changes nothing.
    auto* model = qobject_cast<QStandardItemModel*>(comboBox->model());
    if (!model)
        return;
    if (QStandardItem* item = model->item(row))
        item->setEnabled(enabled);
}

QString dateTimeStamp()
{
    // Dots stand in for colons, so the stamp can be used inside a file name.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh.mm.ss"));
}

QString timeStamp()
{
    return QTime::currentTime().toString(QStringLiteral("hh.mm.ss"));
}

void loadStyleSheet(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ZCore::Utility::logLine(tag(), QtWarningMsg,
                                QStringLiteral(">> style from given path cannot be loaded: ") + path);
        return;
    }
    // Only a widget application can take a style sheet; otherwise the opened file goes unused.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        app->setStyleSheet(QString::fromUtf8(file.readAll()));
}

void setWidgetAtScreenCenter(QWidget* widget, QScreen* screen)
{
    // This step is logged at warning level, unlike the debug default.
    Utility::logStep(tag(), "ZCore::UtilityModules::UI::setWidgetAtScreenCenter", QtWarningMsg);
    if (!widget) {
        warnNullWidget();
        return;
    }
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QPoint centre = screen->geometry().center();
    // The top-left is the centre minus half the size, rounded. A 301x200 widget on a screen
    // centred at (960, 540) moves to (809, 440).
    widget->move(centre - QPoint(qRound(widget->width() / 2.0), qRound(widget->height() / 2.0)));
}

void tryToFixWidgetScreenPos(QWidget* widget)
{
    Utility::logStep(tag(), "ZCore::UtilityModules::UI::tryToFixWidgetScreenPos");
    if (!widget) {
        warnNullWidget();
        return;
    }
    if (isOnAnyScreen(widget)) {
        ZCore::Utility::logLine(tag(), QtDebugMsg,
                                QStringLiteral(">> no need to fix pos of the given widget"));
        return;
    }
    ZCore::Utility::logLine(
        tag(), QtWarningMsg,
        QStringLiteral(">> target widget appears to be missing on any screen. Resetting its postition.."));
    // Passing a null screen centres the widget on the primary screen.
    setWidgetAtScreenCenter(widget, nullptr);
}

void showTemporarily(QWidget* widget, int milliseconds)
{
    if (!widget)
        return;
    widget->show();
    // The widget is the timer's context, so the hide is dropped if the widget is deleted first.
    QTimer::singleShot(milliseconds, widget, &QWidget::hide);
}

void showAndDeleteOnFinish(QDialog* dialog)
{
    if (!dialog)
        return;
    // The connection lives in a shared_ptr that the lambda captures, so the lambda can disconnect
    // itself. A second finished signal then cannot request deletion again.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(dialog, &QDialog::finished, dialog, [dialog, connection](int) {
        QObject::disconnect(*connection);
        // deleteLater is used because finished is emitted from inside the dialog's own code.
        dialog->deleteLater();
    });
    // show() returns at once, and the dialog's owner is the finished handler above.
    dialog->show();
}

} // namespace ZCore::UtilityModules::UI
