// Runs the logger through what a test process cannot survive: a fatal message, and the end of a
// process whose singletons log after the application object and the logger are gone.
//
//   tqs_logger_child fatal <data dir>   init, then a fatal message (the process aborts)
//   tqs_logger_child exit <data dir>    a secondary instance that logs late while exiting
//
// Boxes are printed to stdout as "BOX|<title>|<text>".
#include "core/common/Logger.h"
#include "core/common/TSingleton.h"

#include <QCoreApplication>
#include <QDebug>
#include <cstdio>

namespace {

class PrintingPresenter : public ZCore::IBoxPresenter {
public:
    QMessageBox::StandardButton present(const Box& box) override
    {
        std::printf("BOX|%s|%s\n", qPrintable(box.title), qPrintable(box.text));
        std::fflush(stdout);
        return QMessageBox::Ok;
    }
};

// Built before the logger, so destroyed after it, like the settings manager that saves at exit.
class LateSaver : public ZCore::TSingleton<LateSaver> {
    friend class ZCore::TSingleton<LateSaver>;

public:
    ~LateSaver() override
    {
        qWarning().noquote().nospace() << tag() << " "
                                       << ">> saving after logger";
        ZCore::Logger::showWarning(QStringLiteral("LateSaver >> late box"));
    }
    QString tag() const override { return QStringLiteral("LateSaver"); }
};

bool initLogger(const QString& dataDir, bool primary)
{
    ZCore::Logger& logger = ZCore::Logger::instance();
    logger.setDataDir(dataDir);
    logger.setPrimaryInstance(primary);
    return logger.init();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3)
        return 2;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString dataDir = QString::fromLocal8Bit(argv[2]);

    if (mode == QLatin1String("fatal")) {
        QCoreApplication app(argc, argv);
        ZCore::Logger::instance().setBoxPresenter(std::make_unique<PrintingPresenter>());
        if (!initLogger(dataDir, true))
            return 3;
        qFatal("Child >> fatal stop");
    }

    if (mode == QLatin1String("exit")) {
        LateSaver::instance();
        {
            QCoreApplication app(argc, argv);
            if (!initLogger(dataDir, false))
                return 3;
            // The production presenter in a process without widgets: logged, not shown.
            qCritical().noquote().nospace() << "Child"
                                            << " "
                                            << ">> critical without widgets";
            QCoreApplication::processEvents();
        }
        qCritical().noquote().nospace() << "Child"
                                        << " "
                                        << ">> critical after app";
        return 0;
    }
    return 2;
}
