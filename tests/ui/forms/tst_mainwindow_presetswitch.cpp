// Preset switches DEFAULT <-> two-port on the whole window, as Disconnect/Connect cycles make them, leave
// nothing behind: after a first round has built what lives as long as the window, further rounds keep the
// number of live objects where it was.
#include "support/RecordingBoxPresenter.h"
#include "support/UIHarness.h"

#include <QApplication>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <mutex>

// Qt's hook table for object tools: slots 3 and 4 are called as every QObject is created and destroyed.
extern Q_CORE_EXPORT quintptr qtHookData[];

using ZData::EDeviceClasses;

namespace {

constexpr int ROUNDS = 10;
constexpr int ADD_OBJECT_HOOK = 3;
constexpr int REMOVE_OBJECT_HOOK = 4;

// Every QObject created while it is installed and not yet destroyed, whoever owns it (parentless ones and
// pending single-shot timers included).
class ObjectCensus {
public:
    ObjectCensus()
    {
        _saved_add = qtHookData[ADD_OBJECT_HOOK];
        _saved_remove = qtHookData[REMOVE_OBJECT_HOOK];
        qtHookData[ADD_OBJECT_HOOK] = reinterpret_cast<quintptr>(&added);
        qtHookData[REMOVE_OBJECT_HOOK] = reinterpret_cast<quintptr>(&removed);
    }
    ~ObjectCensus()
    {
        qtHookData[ADD_OBJECT_HOOK] = _saved_add;
        qtHookData[REMOVE_OBJECT_HOOK] = _saved_remove;
        const std::lock_guard<std::mutex> lock(mutex());
        live().clear();
    }
    ObjectCensus(const ObjectCensus&) = delete;
    ObjectCensus& operator=(const ObjectCensus&) = delete;

    // Live objects by class name.
    static QMap<QString, int> byClass()
    {
        const std::lock_guard<std::mutex> lock(mutex());
        QMap<QString, int> classes;
        for (const QObject* object : qAsConst(live()))
            ++classes[QString::fromLatin1(object->metaObject()->className())];
        return classes;
    }

private:
    static std::mutex& mutex()
    {
        static std::mutex instance;
        return instance;
    }
    static QSet<QObject*>& live()
    {
        static QSet<QObject*> objects;
        return objects;
    }
    static void added(QObject* object)
    {
        const std::lock_guard<std::mutex> lock(mutex());
        live().insert(object);
    }
    static void removed(QObject* object)
    {
        const std::lock_guard<std::mutex> lock(mutex());
        live().remove(object);
    }

    quintptr _saved_add = 0;
    quintptr _saved_remove = 0;
};

void switchBothWays()
{
    ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_HX);
    QCoreApplication::processEvents();
    ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Every object below the window and every widget and top-level object of the application.
int liveObjects(const MainWindow& window)
{
    return window.findChildren<QObject*>().size() + QApplication::allWidgets().size() +
           QCoreApplication::instance()->findChildren<QObject*>().size();
}

// The controls the two-port pages build for themselves.
QSet<QObject*> pageControls()
{
    QSet<QObject*> controls;
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->inherits("Ui::Components::HX::HXMarkToolbox") ||
            widget->inherits("Ui::Components::HX::HXChartTracesListEntry") ||
            widget->inherits("Ui::HX::PgCharts_Page::HXChartsBasePage"))
            controls.insert(widget);
    return controls;
}

// The classes whose count grew, "Name +n", for the failure message.
QString growth(const QMap<QString, int>& before, const QMap<QString, int>& after)
{
    QStringList grown;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (it.value() > before.value(it.key()))
            grown << QStringLiteral("%1 +%2").arg(it.key()).arg(it.value() - before.value(it.key()));
    return grown.join(QStringLiteral(", "));
}

} // namespace

class TestMainWindowPresetSwitch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        RecordingBoxPresenter::install();
        QVERIFY(_data.isValid());
        _window = UIHarness::buildShownWithClassPages(_data.path());
        QVERIFY(_window);
    }

    void cleanupTestCase() { _window.reset(); }

    // The two-port mark toolboxes, chart option pages and chart trace entries are built by the first load
    // and reused by every later one: controls built anew leave the style's caches for their parts behind.
    void switchesKeepThePagesControls()
    {
        switchBothWays();
        const QSet<QObject*> before = pageControls();
        QVERIFY(!before.isEmpty());
        // Guarded: a rebuilt control may take the address of the one deleted.
        QList<QPointer<QObject>> guards;
        for (QObject* control : before)
            guards << control;
        for (int i = 0; i < ROUNDS; ++i)
            switchBothWays();
        for (const QPointer<QObject>& guard : qAsConst(guards))
            QVERIFY(guard);
        QCOMPARE(pageControls(), before);
    }

    void switchesLeaveNothingBehind()
    {
        const ObjectCensus census;
        // The first round builds what lives as long as the window (pages, profiles, caches); later rounds
        // only replace what they build.
        switchBothWays();
        const int before = liveObjects(*_window);
        const QMap<QString, int> classes_before = ObjectCensus::byClass();
        for (int i = 0; i < ROUNDS; ++i)
            switchBothWays();
        const QMap<QString, int> classes_after = ObjectCensus::byClass();
        const QString grown = growth(classes_before, classes_after);
        QVERIFY2(grown.isEmpty(), qPrintable(grown));
        QCOMPARE(liveObjects(*_window), before);
    }

private:
    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
};

QTEST_MAIN(TestMainWindowPresetSwitch)
#include "tst_mainwindow_presetswitch.moc"
