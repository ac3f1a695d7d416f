#include "ui/forms/MainWindow.h"
#include "core/common/Utility.h"

#include "core/managers/MSettings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QIcon>

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(qtTrId("wb_window_title"));
    setWindowState(windowState() | Qt::WindowActive);
    setWindowIcon(QIcon(QStringLiteral(":/app_icon")));
    show();
}

MainWindow::~MainWindow() = default;

QString MainWindow::tag() const
{
    static const QString name = QStringLiteral("MainWindow");
    return name;
}

void MainWindow::slotActivateWindow()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    ZCore::Utility::logLine(tag(), QtInfoMsg, QStringLiteral(">> closing application.."));
    ZCore::MSettings::instance().unloadSettings();
    QApplication::closeAllWindows();
    QMainWindow::closeEvent(event);
}
