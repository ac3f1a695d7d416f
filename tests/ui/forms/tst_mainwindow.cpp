#include "core/managers/MLocalization.h"
#include "core/managers/MSettings.h"
#include "ui/forms/MainWindow.h"

#include "support/LogCapture.h"

#include <QtTest>

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    // The title is the catalogue's text, not its ID.
    void showsItselfWithItsTitleAndIcon()
    {
        ZCore::MLocalization::instance().loadDefaultLanguage();
        MainWindow window;
        QVERIFY(window.isVisible());
        QVERIFY(!window.windowIcon().isNull());
        QCOMPARE(window.windowTitle(), QStringLiteral("Tovrek QS"));
    }

    void activationLeavesTheMinimizedState()
    {
        MainWindow window;
        window.setWindowState(window.windowState() | Qt::WindowMinimized);
        window.slotActivateWindow();
        QVERIFY(!(window.windowState() & Qt::WindowMinimized));
    }

    // Closing saves the profile and closes every window; the quit-time save is then skipped.
    void closingUnloadsTheSettingsAndClosesAllWindows()
    {
        MainWindow window;
        QWidget other;
        other.show();
        LogCapture log;
        QVERIFY(window.close());

        QVERIFY(!window.isVisible());
        QVERIFY(!other.isVisible());
        const QStringList lines = log.texts(QtInfoMsg);
        const int closing = lines.indexOf(QStringLiteral("MainWindow >> closing application.."));
        const int unloading = lines.indexOf(QStringLiteral("MSettings >> unloading current settings.."));
        QVERIFY(closing >= 0);
        QVERIFY(unloading > closing);

        log.clear();
        ZCore::MSettings::instance().requestImmediateSave();
        QVERIFY(log.contains(QtInfoMsg,
                             QStringLiteral("MSettings >> requestImmediateSave skipped (already unloaded)")));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
