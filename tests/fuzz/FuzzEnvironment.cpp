/*
 * Sets up, once per process, the Qt application, a silent log and message boxes that answer at
 * once, which every fuzz target needs, and stops a run with a message when an oracle fails.
 */
#include "FuzzEnvironment.h"

#include "core/common/IBoxPresenter.h"
#include "core/common/Logger.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

class SilentBoxPresenter : public ZCore::IBoxPresenter {
public:
    QMessageBox::StandardButton present(const Box&) override { return QMessageBox::Ok; }
};

void discardMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

void FuzzEnvironment::ensure()
{
    static bool ready = false;
    if (ready)
        return;
    ready = true;
    // argc and argv are static because QCoreApplication keeps referring to them for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    QStandardPaths::setTestModeEnabled(true);
    static QCoreApplication app(argc, argv);
    ZCore::Logger::instance().setBoxPresenter(std::make_unique<SilentBoxPresenter>());
    qInstallMessageHandler(discardMessage);
}

void FuzzEnvironment::fail(const char* what)
{
    std::fprintf(stderr, "fuzz oracle failed: %s\n", what);
    std::abort();
}
