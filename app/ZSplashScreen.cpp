#include "app/ZSplashScreen.h"

#include <QMouseEvent>

namespace ZApp {

ZSplashScreen::ZSplashScreen(const QPixmap& pixmap) : QSplashScreen(pixmap) {}

ZSplashScreen::~ZSplashScreen() = default;

void ZSplashScreen::mousePressEvent(QMouseEvent* event)
{
    // The base class would hide the splash.
    event->accept();
}

} // namespace ZApp
