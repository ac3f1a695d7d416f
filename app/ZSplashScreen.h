#pragma once

#include <QSplashScreen>

namespace ZApp {

// A splash screen that stays up when clicked.
class ZSplashScreen : public QSplashScreen {
    Q_OBJECT

public:
    explicit ZSplashScreen(const QPixmap& pixmap);
    ~ZSplashScreen() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace ZApp
