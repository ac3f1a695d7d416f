/*
 * Tests TSingleton, the default IComponentSettings operations, the QString conversion for yaml-cpp
 * nodes and two format strings. Each singleton class befriends TSingleton<T> so the template can
 * reach its private constructor, and global counters record how often each constructor ran. One
 * test covers a constructor that throws. Another races four threads against a slow constructor. A
 * third runs a separate child program and reads its standard output to see the order of
 * destruction after main returns.
 */
#include "core/common/Formats.h"
#include "core/common/IComponentSettings.h"
#include "core/common/TSingleton.h"
#include "core/common/YamlQString.h"
#include "core/managers/stm/ZSettings.h"

#include <QProcess>
#include <QTest>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// The counter lives for the whole process, like the singleton itself, so it must stay at 1 however
// often instance() is called.
int g_constructed = 0;

class Counted : public ZCore::TSingleton<Counted> {
    friend class ZCore::TSingleton<Counted>;
    Counted() { ++g_constructed; }
};

// Tagged overrides tag(), while Counted keeps the inherited one, whose text the first test expects
// to contain the class name.
class Tagged : public ZCore::TSingleton<Tagged> {
    friend class ZCore::TSingleton<Tagged>;

public:
    QString tag() const override { return QStringLiteral("Tagged"); }
};

// Its constructor fails the first time it runs.
int g_fragileAttempts = 0;
class Fragile : public ZCore::TSingleton<Fragile> {
    friend class ZCore::TSingleton<Fragile>;
    Fragile()
    {
        // The increment happens before the comparison, so the first call throws and the second
        // succeeds.
        if (++g_fragileAttempts == 1)
            throw std::runtime_error("first attempt fails");
    }
};

// A constructor slow enough for concurrent first calls to overlap.
std::atomic<int> g_slowConstructed{0};
// The 50 ms sleep keeps the first constructor running while the other threads also call
// instance().
class Slow : public ZCore::TSingleton<Slow> {
    friend class ZCore::TSingleton<Slow>;
    Slow()
    {
        ++g_slowConstructed;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
};

// Quiet overrides nothing, so it exercises only the default IComponentSettings operations.
class Quiet : public ZCore::IComponentSettings {};

} // namespace

class TestSingleton : public QObject {
    Q_OBJECT

private slots:
    void instanceIsConstructedOnce()
    {
        Counted& a = Counted::instance();
        Counted& b = Counted::instance();
        QCOMPARE(&a, &b);
        QCOMPARE(g_constructed, 1);
        QVERIFY(a.tag().contains(QLatin1String("Counted")));
        QCOMPARE(Tagged::instance().tag(), QStringLiteral("Tagged"));
    }

    void failedConstructionIsRetried()
    {
        // A throwing constructor must leave no instance behind. The next call constructs again,
        // which brings the attempt count to 2, and later calls return that same object.
        QVERIFY_EXCEPTION_THROWN(Fragile::instance(), std::runtime_error);
        Fragile& object = Fragile::instance();
        QCOMPARE(&Fragile::instance(), &object);
        QCOMPARE(g_fragileAttempts, 2);
    }

    void concurrentFirstCallsConstructOnce()
    {
        std::vector<Slow*> seen(4, nullptr);
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < seen.size(); ++i)
            threads.emplace_back([&seen, i] { seen[i] = &Slow::instance(); });
        for (std::thread& thread : threads)
            thread.join();
        // Four concurrent first calls must still run the constructor exactly once.
        QCOMPARE(g_slowConstructed.load(), 1);
        for (Slow* object : seen)
            QCOMPARE(object, &Slow::instance());
    }

    // Singletons go away after main() returns, in the reverse order of their completed construction.
    void destroyedInReverseOrderAtExit()
    {
        QProcess child;
        child.start(QStringLiteral(TQS_BINARY_DIR "/tests/tqs_singleton_child"), QStringList());
        // The child gets up to 30 seconds, and it must exit normally with code 0.
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        // "main done" comes first because destruction happens only after main returns. Under the
        // stated rule, the order Second, Third, First means construction completed as First,
        // Third, Second.
        QCOMPARE(
            QString::fromLatin1(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            (QStringList{"main done", "Second", "Third", "First"}));
    }

    void componentSettingsDefaultsDoNothing()
    {
        // A component that keeps the default operations neither writes nor reads the store.
        ZCore::ZSettings settings;
        // A value is written inside the group before the defaults run, so the test can see whether
        // they added to, removed from or changed the group.
        settings.beginGroup(QStringLiteral("Component"));
        settings.setValue(QStringLiteral("kept"), 7);
        Quiet q;
        q.generateDefaultSettings(&settings);
        q.saveSettings(&settings);
        q.restoreSettings(&settings);
        settings.endAllGroups();
        // One entry means the group still holds only "kept".
        QCOMPARE(settings.value(QStringLiteral("Component")).size(), std::size_t(1));
        settings.beginGroup(QStringLiteral("Component"));
        QCOMPARE(settings.value(QStringLiteral("kept")).as<int>(), 7);
    }

    void yamlTextConversion_data()
    {
        QTest::addColumn<QString>("yaml");
        QTest::addColumn<QString>("expected");
        // Scalars convert, including non-ASCII text, while a map, a sequence, a null and a missing
        // key all yield the fallback given to as().
        QTest::newRow("scalar") << "k: hello"
                                << "hello";
        QTest::newRow("non-ascii") << QStringLiteral("k: \u041f\u0440\u0438\u0432\u0435\u0442 \u03bc")
                                   << QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442 \u03bc");
        QTest::newRow("map") << "k: {a: 1}"
                             << "fallback";
        QTest::newRow("sequence") << "k: [1, 2]"
                                  << "fallback";
        QTest::newRow("null") << "k: ~"
                              << "fallback";
        QTest::newRow("missing key") << "other: 1"
                                     << "fallback";
    }

    void yamlTextConversion()
    {
        QFETCH(QString, yaml);
        QFETCH(QString, expected);
        const YAML::Node root = YAML::Load(yaml.toStdString());
        const YAML::Node node = root["k"];
        // With a fallback, a failed conversion returns the fallback instead of throwing.
        QCOMPARE((node.as<QString, const char*>("fallback")), expected);
    }

    void yamlTextEncodeRoundTrip()
    {
        const QString text = QStringLiteral("\u043a\u0413\u0446 text");
        // The text is built into a node, emitted, reloaded and compared, so non-ASCII characters
        // must survive both directions.
        YAML::Node node(text);
        QVERIFY(node.IsScalar());
        YAML::Emitter out;
        out << node;
        QCOMPARE(YAML::Load(out.c_str()).as<QString>(), text);
    }

    void yamlInvalidNodeThrows()
    {
        const YAML::Node root = YAML::Load("other: 1");
        const YAML::Node missing = root["k"];
        QString text;
        // Without a fallback, both decode() and as() on a missing key throw InvalidNode.
        QVERIFY_EXCEPTION_THROWN(YAML::convert<QString>::decode(missing, text), YAML::InvalidNode);
        QVERIFY_EXCEPTION_THROWN(missing.as<QString>(), YAML::InvalidNode);
    }

    void formats()
    {
        // FMT_FILE_PATH puts its three arguments as directory, name and suffix: "a", "b", "c"
        // gives "a/b.c".
        QCOMPARE(FMT_FILE_PATH.arg("a", "b", "c"), QStringLiteral("a/b.c"));
        QCOMPARE(FMT_TITLED_TEXT.arg("T", "x"), QStringLiteral("[ T ] x"));
    }
};

QTEST_GUILESS_MAIN(TestSingleton)
#include "tst_singleton.moc"
