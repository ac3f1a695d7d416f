#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TovrekQS"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tovrek QS"));
    window.show();
    return app.exec();
}
