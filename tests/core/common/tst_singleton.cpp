#include "core/common/Formats.h"
#include "core/common/IComponentSettings.h"
#include "core/common/TSingleton.h"
#include "core/common/YamlQString.h"

#include <QtTest>

namespace {

int g_constructed = 0;

class Counted : public ZCore::TSingleton<Counted> {
    friend class ZCore::TSingleton<Counted>;
    Counted() { ++g_constructed; }
};

class Tagged : public ZCore::TSingleton<Tagged> {
    friend class ZCore::TSingleton<Tagged>;

public:
    QString tag() const override { return QStringLiteral("Tagged"); }
};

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

    void componentSettingsDefaultsDoNothing()
    {
        Quiet q;
        q.generateDefaultSettings(nullptr);
        q.saveSettings(nullptr);
        q.restoreSettings(nullptr);
    }

    void yamlTextConversion_data()
    {
        QTest::addColumn<QString>("yaml");
        QTest::addColumn<QString>("expected");
        QTest::newRow("scalar") << "k: hello" << "hello";
        QTest::newRow("non-ascii") << QStringLiteral("k: \u041f\u0440\u0438\u0432\u0435\u0442 \u03bc")
                                   << QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442 \u03bc");
        QTest::newRow("map") << "k: {a: 1}" << "fallback";
        QTest::newRow("sequence") << "k: [1, 2]" << "fallback";
        QTest::newRow("null") << "k: ~" << "fallback";
        QTest::newRow("missing key") << "other: 1" << "fallback";
    }

    void yamlTextConversion()
    {
        QFETCH(QString, yaml);
        QFETCH(QString, expected);
        const YAML::Node root = YAML::Load(yaml.toStdString());
        const YAML::Node node = root["k"];
        QCOMPARE((node.as<QString, const char*>("fallback")), expected);
    }

    void yamlTextEncodeRoundTrip()
    {
        const QString text = QStringLiteral("\u043a\u0413\u0446 text");
        YAML::Node node(text);
        QVERIFY(node.IsScalar());
        YAML::Emitter out;
        out << node;
        QCOMPARE(YAML::Load(out.c_str()).as<QString>(), text);
    }

    void formats()
    {
        QCOMPARE(FMT_FILE_PATH.arg("a", "b", "c"), QStringLiteral("a/b.c"));
        QCOMPARE(FMT_TITLED_TEXT.arg("T", "x"), QStringLiteral("[ T ] x"));
    }
};

QTEST_GUILESS_MAIN(TestSingleton)
#include "tst_singleton.moc"
