/*
 * Checks that the null settings upgrader is a singleton service with no transforms of its own, and
 * that it leaves a profile untouched. The identity test reads Qt's meta-object data to confirm the
 * class name, its base class, the two further bases reachable through qt_metacast, and that the
 * class adds no methods to its base. The upgrade test writes a profile and runs upgradeSettings on
 * it. It then saves the result under a second name and compares the two files byte for byte.
 */
#include "core/managers/stm/ZSettings.h"
#include "core/services/null/SNullSettingsUpgrader.h"

#include <QTemporaryDir>
#include <QTest>

using ZCore::TVersion;
using ZCore::ZSettings;
using ZCore::NullImpl::SNullSettingsUpgrader;

namespace {

// Returns the whole file, or an empty array when the file cannot be opened, so an unreadable file
// only ever matches another unreadable or empty one.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestNullSettingsUpgrader : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;

private slots:
    void identity()
    {
        SNullSettingsUpgrader& upgrader = SNullSettingsUpgrader::instance();
        QObject* object = &upgrader;
        QCOMPARE(object->metaObject()->className(), "ZCore::NullImpl::SNullSettingsUpgrader");
        QCOMPARE(object->metaObject()->superClass()->className(), "ZCore::Abstract::ASSettingsUpgrader");
        // qt_metacast returns the pointer adjusted to the named base subobject, so comparing it
        // with a static_cast checks that the meta-object knows both extra bases at their real
        // offsets.
        QCOMPARE(object->qt_metacast("ZCore::TSingleton<SNullSettingsUpgrader>"),
                 static_cast<void*>(static_cast<ZCore::TSingleton<SNullSettingsUpgrader>*>(&upgrader)));
        QCOMPARE(object->qt_metacast("ZCore::Abstract::AService"),
                 static_cast<void*>(static_cast<ZCore::Abstract::AService*>(&upgrader)));
        // Equal method counts mean the class declares no signals, slots or invokable methods of
        // its own.
        QCOMPARE(object->metaObject()->methodCount(), object->metaObject()->superClass()->methodCount());
        // Both bases expose tag(), and each must report the class name.
        QCOMPARE(static_cast<ZCore::Abstract::AService&>(upgrader).tag(),
                 QStringLiteral("SNullSettingsUpgrader"));
        QCOMPARE(static_cast<ZCore::TSingleton<SNullSettingsUpgrader>&>(upgrader).tag(),
                 QStringLiteral("SNullSettingsUpgrader"));
    }

    void loadKeepsNoTransforms()
    {
        SNullSettingsUpgrader& upgrader = SNullSettingsUpgrader::instance();
        // Runs twice to show that a load after an unload succeeds again and still has nothing to
        // apply.
        for (int i = 0; i < 2; ++i) {
            QVERIFY(upgrader.load());
            QVERIFY(upgrader.transforms().empty());
            QVERIFY(upgrader.unload());
        }
    }

    void acceptsEveryProfileUnchanged_data()
    {
        QTest::addColumn<QString>("app_ver");
        // Only the stored app_ver differs between rows; it ranges over older, equal, newer,
        // malformed and absent versions.
        QTest::newRow("old") << "2.6.208";
        QTest::newRow("current") << "2.11.10";
        QTest::newRow("newer") << "9.0.0";
        QTest::newRow("malformed") << "not a version";
        QTest::newRow("missing") << QString();
    }

    void acceptsEveryProfileUnchanged()
    {
        QFETCH(QString, app_ver);
        QVERIFY(_dir.isValid());
        const QString before = _dir.filePath(QStringLiteral("before.yaml"));
        const QString after = _dir.filePath(QStringLiteral("after.yaml"));
        {
            ZSettings settings(before);
            settings.beginGroup(QStringLiteral("General"));
            // A null QString marks the "missing" row, where the key is left out instead of being
            // written empty.
            if (!app_ver.isNull())
                settings.setValue(QStringLiteral("app_ver"), app_ver);
            settings.setValue(QStringLiteral("app_module"), QStringLiteral("VNA_QF_TEST"));
            settings.endGroup();
            settings.beginGroup(QStringLiteral("Scan"));
            settings.setValue(QStringLiteral("points"), 201);
            QVERIFY(settings.flush());
        }
        {
            ZSettings settings(before);
            // The "Scan" group is left open, so the upgrade also runs on a settings object whose
            // current group is not the root.
            settings.beginGroup(QStringLiteral("Scan"));
            // Every row passes the same target version and the same profile version and module, so
            // only the file contents vary.
            QVERIFY(SNullSettingsUpgrader::instance().upgradeSettings(
                &settings, TVersion{2, 11, 10}, {TVersion{2, 11, 10}, QStringLiteral("VNA_QF_TEST")}));
            // before.yaml keeps its first flushed contents, so saving to a second file lets the
            // final comparison expose any change the upgrade made.
            settings.setFileName(after);
            QVERIFY(settings.flush());
        }
        QCOMPARE(readAll(after), readAll(before));
    }
};

QTEST_GUILESS_MAIN(TestNullSettingsUpgrader)
#include "tst_nullsettingsupgrader.moc"
