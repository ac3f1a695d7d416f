/*
 * Tests ZSettings, a YAML-backed settings store with a current group path, arrays stored as
 * index-keyed mappings, notes, cloning and raw parsing. Most tests write through a ZSettings bound
 * to a file in one shared temporary folder, then read that file directly with yaml-cpp to check
 * what flush wrote, or load it again in a second store. The rules checked are these: only flush
 * writes; a store without a file writes nothing; a broken or unreadable profile is never
 * overwritten; a failed write keeps the old file. Log texts are compared in English through a
 * translator that is installed once for the whole run.
 */
#include "core/managers/stm/ESettingsGroups.h"
#include "core/managers/stm/ZSettings.h"

#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <cmath>
#include <limits>
#include <memory>
#include <unistd.h>

using ZCore::ZSettings;

namespace {

// An unreadable or missing file gives an empty array rather than failing, so callers can compare
// content directly.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// A failing QVERIFY here returns only from this helper; the test records the failure and
// continues.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Parses with yaml-cpp directly, so the checks do not depend on ZSettings reading its own output.
YAML::Node loadYaml(const QString& path)
{
    return YAML::Load(readBytes(path).toStdString());
}

// Returns keys in yaml-cpp iteration order; the tests compare this order as the order in which
// keys appear in the file.
QStringList keysOf(const YAML::Node& map)
{
    QStringList keys;
    for (const auto& entry : map)
        keys.append(QString::fromStdString(entry.first.as<std::string>()));
    return keys;
}

// The whole document of a store as text, written through a scratch file.
QByteArray documentOf(ZSettings& settings, const QString& scratch)
{
    // Clones into a fresh store and flushes that store to scratch, so the source's file and
    // binding stay untouched while its full document is captured for before-and-after comparison.
    auto copy = std::make_unique<ZSettings>();
    settings.cloneCurrentInto(copy.get());
    copy->setFileName(scratch);
    copy->flush();
    return readBytes(scratch);
}

// Writes the lowest value, 0, 1 and the maximum under keys "0" to "3", then checks both their text
// and their parsed value; the store is destroyed first so the file is complete.
template <typename T> void checkIntegerRoundTrip(const QString& path)
{
    const T values[] = {std::numeric_limits<T>::lowest(), T(0), T(1), std::numeric_limits<T>::max()};
    {
        ZSettings settings(path);
        for (size_t i = 0; i < std::size(values); ++i)
            settings.setValue(QString::number(i), values[i]);
        QVERIFY(settings.flush());
    }
    const YAML::Node root = loadYaml(path);
    for (size_t i = 0; i < std::size(values); ++i) {
        const YAML::Node node = root[std::to_string(i)];
        QVERIFY(node.IsScalar());
        QCOMPARE(QString::fromStdString(node.Scalar()), QString::number(values[i]));
        // The fallback 42 is none of the four values, so a failed conversion cannot pass
        // unnoticed.
        QCOMPARE(node.as<T>(T(42)), values[i]);
    }
}

} // namespace

class TestZSettings : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    // Installed once in initTestCase and kept alive as a member for the whole run.
    QTranslator _english;

    QString path(const QString& name) const { return _dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        // Messages then carry their English text instead of the bare IDs.
        QVERIFY(_english.load(QStringLiteral(":/translation/quillon_en.qm")));
        QCoreApplication::installTranslator(&_english);
    }

    void missingFileIsWrittenByFlush()
    {
        const QString file = path("missing.yaml");
        // The file must not exist beforehand, so flush is what creates it.
        QVERIFY(!QFile::exists(file));
        {
            ZSettings settings(file);
            QVERIFY(settings.isEmpty());
            QVERIFY(!settings.hasParseError());
            settings.setValue("b", 2);
            settings.beginGroup("General");
            settings.setValue("a", QStringLiteral("x"));
            // Nothing reaches the disk before flush, even after several writes.
            QVERIFY(!QFile::exists(file));
            QVERIFY(settings.flush());
        }
        const YAML::Node root = loadYaml(file);
        // Keys keep their order of creation: the root value b, then the group.
        QCOMPARE(keysOf(root), QStringList({"b", "General"}));
        QCOMPARE(keysOf(root["General"]), QStringList({"a"}));
        QCOMPARE(root["General"]["a"].as<QString>(), QStringLiteral("x"));
    }

    // Only flush writes: changes not flushed when a store is destroyed are dropped, and a file
    // that did not exist is not created.
    void destructionWritesNothing()
    {
        const QString existing = path("kept.yaml");
        const QByteArray content("a: 1\n");
        writeBytes(existing, content);
        const QString missing = path("not_created.yaml");
        LogCapture log;
        {
            ZSettings settings(existing);
            // Both changes are left unflushed; destroying the stores must drop them silently.
            settings.setValue("a", 2);
            ZSettings other(missing);
            other.setValue("b", 1);
        }
        QCOMPARE(readBytes(existing), content);
        QVERIFY(!QFile::exists(missing));
        QCOMPARE(log.texts(), QStringList());
    }

    void emptyStoreWritesNothing()
    {
        const QString file = path("never.yaml");
        LogCapture log;
        {
            ZSettings settings;
            settings.setValue("a", 1);
            // With no file bound, flush still reports success and writes nothing.
            QVERIFY(settings.flush());
        }
        QVERIFY(!QFile::exists(file));
        QCOMPARE(log.texts(), QStringList());
    }

    void flushAnnouncesItsPath()
    {
        const QString file = path("announced.yaml");
        LogCapture log;
        ZSettings settings(file);
        settings.setValue("a", 1);
        QVERIFY(settings.flush());
        // A successful flush logs exactly one debug line with the path.
        QCOMPARE(log.lines(), QStringList({"debug: ZSettings >> flushing settings at path: " + file}));
        settings.resetFileName();
    }

    void endGroupStopsAtRoot()
    {
        const QString file = path("groups.yaml");
        {
            ZSettings settings(file);
            // endGroup at the root does nothing, so "top" lands at the root.
            settings.endGroup();
            settings.setValue("top", 1);
            settings.beginGroup("A");
            settings.beginGroup("B");
            settings.beginGroup("C");
            settings.setValue("deep", 3);
            // endAllGroups leaves three levels at once.
            settings.endAllGroups();
            settings.setValue("root_again", 1);
            settings.beginGroup("A");
            settings.endGroup();
            // This second endGroup is already at the root and is ignored.
            settings.endGroup();
            settings.setValue("still_root", 1);
            QVERIFY(settings.flush());
        }
        const YAML::Node root = loadYaml(file);
        QCOMPARE(keysOf(root), QStringList({"top", "A", "root_again", "still_root"}));
        QCOMPARE(root["A"]["B"]["C"]["deep"].as<int>(), 3);
    }

    void newGroupIsWrittenAsEmptyMapping()
    {
        const QString file = path("empty_group.yaml");
        {
            ZSettings settings(file);
            settings.beginGroup("Scan");
            // An opened group with no values still counts as empty, yet flush writes it as an
            // empty mapping.
            QVERIFY(settings.isEmpty());
            QVERIFY(settings.flush());
        }
        const YAML::Node root = loadYaml(file);
        QVERIFY(root["Scan"].IsMap());
        QCOMPARE(root["Scan"].size(), size_t(0));
    }

    void nullGroupInFileBecomesMapping()
    {
        const QString file = path("null_group.yaml");
        // In this text "Scan" holds null; beginGroup turns it into a mapping and keeps its place
        // before "Other".
        writeBytes(file, "Scan:\nOther: 1\n");
        {
            ZSettings settings(file);
            settings.beginGroup("Scan");
            settings.setValue("points", 11);
            QVERIFY(settings.flush());
        }
        const YAML::Node root = loadYaml(file);
        QCOMPARE(keysOf(root), QStringList({"Scan", "Other"}));
        QCOMPARE(root["Scan"]["points"].as<int>(), 11);
    }

    void groupOverValueLeavesValueAlone()
    {
        const QString file = path("scalar_group.yaml");
        writeBytes(file, "General:\n  language: en\n");
        LogCapture log;
        {
            ZSettings settings(file);
            settings.beginGroup("General");
            // "language" holds a scalar, so entering it as a group logs one warning; the write
            // below is dropped and the scalar stays.
            settings.beginGroup("language");
            settings.setValue("lost", 1);
            settings.endGroup();
            settings.setValue("after", 2);
            QVERIFY(settings.flush());
        }
        QCOMPARE(log.count(QtWarningMsg), 1);
        const YAML::Node root = loadYaml(file);
        QCOMPARE(root["General"]["language"].as<QString>(), QStringLiteral("en"));
        QCOMPARE(root["General"]["after"].as<int>(), 2);
    }

    void arraysAreMappingsByIndex()
    {
        const QString file = path("array.yaml");
        {
            ZSettings settings(file);
            settings.beginGroup("Scan");
            // Each array index becomes a key "0", "1", ... of a mapping under the array's name.
            settings.beginWriteArray("ranges");
            settings.setArrayIndex(0);
            settings.setValue("start", 100);
            settings.setArrayIndex(1);
            settings.setValue("start", 200);
            settings.endArray();
            settings.setValue("after_array", true);
            QVERIFY(settings.flush());
        }
        const YAML::Node root = loadYaml(file);
        const YAML::Node ranges = root["Scan"]["ranges"];
        QVERIFY(ranges.IsMap());
        QCOMPARE(keysOf(ranges), QStringList({"0", "1"}));
        QCOMPARE(ranges["1"]["start"].as<int>(), 200);
        // After endArray, writes go to the enclosing group again.
        QCOMPARE(keysOf(root["Scan"]), QStringList({"ranges", "after_array"}));

        ZSettings reader(file);
        reader.resetFileName();
        reader.beginGroup("Scan");
        // beginReadArray returns the number of entries, here 2.
        QCOMPARE(reader.beginReadArray("ranges"), 2);
        reader.setArrayIndex(1);
        QCOMPARE(reader.value("start").as<int>(0), 200);
        reader.setArrayIndex(0);
        QCOMPARE(reader.value("start").as<int>(0), 100);
        reader.endArray();
        QVERIFY(reader.contains("after_array"));
        // A missing array counts as 0 entries.
        QCOMPARE(reader.beginReadArray("missing"), 0);
        reader.endArray();
        QVERIFY(reader.contains("ranges"));
    }

    void containsAndRemove()
    {
        const QString file = path("contains.yaml");
        const QString scratch = path("contains_scratch.yaml");
        ZSettings settings(file);
        // An empty string is stored as a scalar, which is distinct from an absent key.
        settings.setValue("empty", QString());
        settings.beginGroup("Group");
        settings.setValue("x", 1);
        settings.endGroup();
        QVERIFY(settings.contains("empty"));
        QVERIFY(settings.value("empty").IsScalar());
        QCOMPARE(settings.value("empty").as<QString>("fallback"), QString());
        QVERIFY(!settings.contains("absent"));
        // Keys are case-sensitive.
        QVERIFY(!settings.contains("Empty"));

        const QByteArray before = documentOf(settings, scratch);
        // Removing an absent key returns false and leaves the document byte for byte the same.
        QVERIFY(!settings.remove("absent"));
        QCOMPARE(documentOf(settings, scratch), before);

        // remove also takes away a whole group with its contents.
        QVERIFY(settings.remove("Group"));
        QVERIFY(!settings.contains("Group"));
        QVERIFY(settings.remove("empty"));
        QVERIFY(settings.isEmpty());
        settings.resetFileName();
    }

    void missingValueIsNull()
    {
        ZSettings settings;
        const YAML::Node node = settings.value("absent");
        // An absent key gives a null node, so as<T>(fallback) returns the fallback.
        QVERIFY(node.IsNull());
        QCOMPARE(node.as<int>(7), 7);
        QCOMPARE(node.as<QString>("fallback"), QStringLiteral("fallback"));
        QVERIFY(!settings.contains("absent"));
        QVERIFY(settings.isEmpty());
    }

    void valueIsDeepCopy()
    {
        const QString scratch = path("copy_scratch.yaml");
        ZSettings settings;
        settings.beginGroup("Outer");
        settings.beginGroup("Inner");
        settings.setValue("x", 1);
        settings.endAllGroups();
        const QByteArray before = documentOf(settings, scratch);

        // value returns a detached copy: edits to nested nodes, additions, and reassignment of a
        // child handle never reach the store.
        YAML::Node outer = settings.value("Outer");
        outer["Inner"]["x"] = 99;
        outer["added"] = 1;
        YAML::Node inner = outer["Inner"];
        inner = YAML::Node("replaced");
        QCOMPARE(documentOf(settings, scratch), before);
    }

    void doubleRoundTrip_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("0.1") << 0.1;
        QTest::newRow("1/3") << 1.0 / 3.0;
        QTest::newRow("negative small") << -2.5e-10;
        QTest::newRow("large") << 1.0e21;
        QTest::newRow("max") << std::numeric_limits<double>::max();
        QTest::newRow("lowest") << std::numeric_limits<double>::lowest();
        QTest::newRow("smallest normal") << std::numeric_limits<double>::min();
        QTest::newRow("denormal") << std::numeric_limits<double>::denorm_min();
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative zero") << -0.0;
        QTest::newRow("integral") << 1.0e9;
        // Infinities are included, so they must be written in a form that reads back as infinity.
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
        QTest::newRow("negative infinity") << -std::numeric_limits<double>::infinity();
    }

    void doubleRoundTrip()
    {
        QFETCH(double, value);
        const QString file = path("double.yaml");
        {
            ZSettings settings(file);
            settings.setValue("d", value);
            QVERIFY(settings.flush());
        }
        ZSettings reader(file);
        reader.resetFileName();
        const double read = reader.value("d").as<double>(-1.0);
        // Exact comparison: QCOMPARE on doubles is fuzzy.
        QVERIFY2(read == value && std::signbit(read) == std::signbit(value),
                 qPrintable(QString::number(read, 'g', 17)));
    }

    void doubleIsWrittenWith17Digits()
    {
        const QString file = path("double_text.yaml");
        {
            ZSettings settings(file);
            settings.setValue("d", 0.1);
            settings.setValue("f", 0.1f);
            settings.setValue("nan", std::numeric_limits<double>::quiet_NaN());
            QVERIFY(settings.flush());
        }
        const YAML::Node root = loadYaml(file);
        // Seventeen significant digits are enough to restore any double; 0.1 is therefore written
        // as 0.10000000000000001.
        QCOMPARE(QString::fromStdString(root["d"].Scalar()), QStringLiteral("0.10000000000000001"));
        // A float goes through the same path and still reads back equal to 0.1f.
        QVERIFY(root["f"].as<float>(0.0f) == 0.1f);
        QVERIFY(std::isnan(root["nan"].as<double>(0.0)));
    }

    void integerRoundTrip()
    {
        const QString file = path("integers.yaml");
        // Every type reuses one file and its keys "0" to "3", so each call replaces what the
        // previous type wrote.
        checkIntegerRoundTrip<qint8>(file);
        checkIntegerRoundTrip<quint8>(file);
        checkIntegerRoundTrip<qint16>(file);
        checkIntegerRoundTrip<quint16>(file);
        checkIntegerRoundTrip<qint32>(file);
        checkIntegerRoundTrip<quint32>(file);
        checkIntegerRoundTrip<qint64>(file);
        checkIntegerRoundTrip<quint64>(file);
    }

    void boolAndEnumEncodings()
    {
        const QString file = path("bool_enum.yaml");
        {
            ZSettings settings(file);
            settings.setValue("yes", true);
            settings.setValue("no", false);
            // Enums are stored as their integer value; Traces is 6, matching its position in the
            // group-name list below.
            settings.setValue("group", ZCore::ESettingsGroups::Traces);
            settings.setValue("note", "literal text");
            QVERIFY(settings.flush());
        }
        const YAML::Node root = loadYaml(file);
        QCOMPARE(QString::fromStdString(root["yes"].Scalar()), QStringLiteral("true"));
        QCOMPARE(QString::fromStdString(root["no"].Scalar()), QStringLiteral("false"));
        QCOMPARE(QString::fromStdString(root["group"].Scalar()), QStringLiteral("6"));
        QCOMPARE(static_cast<ZCore::ESettingsGroups>(root["group"].as<qint32>(0)),
                 ZCore::ESettingsGroups::Traces);
        QCOMPARE(root["note"].as<QString>(), QStringLiteral("literal text"));
    }

    void libraryBooleanWordsAreRead_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("expected");
        // yaml-cpp reads each of these words as a boolean, in several spellings and cases.
        QTest::newRow("true") << "true" << true;
        QTest::newRow("False") << "False" << false;
        QTest::newRow("yes") << "yes" << true;
        QTest::newRow("n") << "n" << false;
        QTest::newRow("On") << "On" << true;
        QTest::newRow("OFF") << "OFF" << false;
    }

    void libraryBooleanWordsAreRead()
    {
        QFETCH(QString, word);
        QFETCH(bool, expected);
        ZSettings settings;
        settings.parseRaw(QStringLiteral("flag: ") + word);
        // The fallback !expected means a failed conversion cannot pass as the right answer.
        QCOMPARE(settings.value("flag").as<bool>(!expected), expected);
    }

    void textRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "hello";
        // Each row would read back as something else if written bare: null, a bool, a number, or
        // broken YAML. Each must return as the same text.
        QTest::newRow("empty") << "";
        QTest::newRow("null word") << "null";
        QTest::newRow("tilde") << "~";
        QTest::newRow("bool word") << "true";
        QTest::newRow("number") << "007";
        QTest::newRow("cyrillic and micro") << QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442 \u03bcH");
        QTest::newRow("line break") << "first\nsecond";
        QTest::newRow("spaces around") << "  padded  ";
        QTest::newRow("yaml syntax") << "- a: [b, {c}] # d";
        QTest::newRow("quotes") << "it's \"quoted\"";
        QTest::newRow("windows path") << "C:\\profiles\\current.yaml";
    }

    void textRoundTrip()
    {
        QFETCH(QString, text);
        const QString file = path("text.yaml");
        {
            ZSettings settings(file);
            settings.setValue("t", text);
            QVERIFY(settings.flush());
        }
        ZSettings reader(file);
        reader.resetFileName();
        QVERIFY(reader.value("t").IsScalar());
        QCOMPARE(reader.value("t").as<QString>("fallback"), text);
    }

    void keyOrderIsFirstWritten()
    {
        const QString file = path("order.yaml");
        {
            ZSettings settings(file);
            settings.setValue("z", 1);
            settings.setValue("a", 2);
            settings.setValue("m", 3);
            // Rewriting z keeps its first position, whereas removing a and adding it again moves
            // it to the end.
            settings.setValue("z", 4);
            QVERIFY(settings.remove("a"));
            settings.setValue("a", 5);
            QVERIFY(settings.flush());
        }
        QCOMPARE(keysOf(loadYaml(file)), QStringList({"z", "m", "a"}));
        QCOMPARE(loadYaml(file)["z"].as<int>(), 4);

        // Keys loaded from an existing file keep their order, and new keys are appended after
        // them.
        writeBytes(file, "c: 1\nb: 2\na: 3\n");
        {
            ZSettings settings(file);
            settings.setValue("b", 20);
            settings.setValue("d", 4);
            QVERIFY(settings.flush());
        }
        QCOMPARE(keysOf(loadYaml(file)), QStringList({"c", "b", "a", "d"}));
    }

    void noteStandsBesideItsKey()
    {
        const QString file = path("note.yaml");
        {
            ZSettings settings(file);
            settings.beginGroup("General");
            // The note is stored under the key plus "_NOTE" and is placed before the key, even
            // though it is set before the value exists.
            settings.setNote("language", "application currently supports following languages: ru, en");
            settings.setValue("language", "en");
            QVERIFY(settings.flush());
        }
        const YAML::Node general = loadYaml(file)["General"];
        QCOMPARE(keysOf(general), QStringList({"language_NOTE", "language"}));
        QCOMPARE(general["language_NOTE"].as<QString>(),
                 QStringLiteral("application currently supports following languages: ru, en"));
    }

    void flushReturnsToRoot()
    {
        const QString file = path("flush.yaml");
        {
            ZSettings settings(file);
            settings.beginGroup("A");
            settings.beginWriteArray("items");
            settings.setArrayIndex(0);
            settings.setValue("x", 1);
            // flush also returns to the root and leaves the array, so the later writes land at the
            // root; setArrayIndex(1) there yields a group named "1".
            QVERIFY(settings.flush());
            QVERIFY(QFile::exists(file));
            settings.setValue("at_root", 1);
            settings.setArrayIndex(1);
            settings.setValue("y", 2);
            QVERIFY(settings.flush());
        }
        const YAML::Node root = loadYaml(file);
        QCOMPARE(keysOf(root), QStringList({"A", "at_root", "1"}));
        QCOMPARE(root["A"]["items"]["0"]["x"].as<int>(), 1);
    }

    void flushFailureIsReported()
    {
        // The folder does not exist, so flush fails with one critical message while the value
        // stays in memory.
        const QString file = path("no/such/dir/profile.yaml");
        LogCapture log;
        ZSettings settings(file);
        settings.setValue("kept", 1);
        QVERIFY(!settings.flush());
        QCOMPARE(
            log.texts(QtCriticalMsg),
            QStringList({QStringLiteral("ZSettings >> failed to write settings to given file: %1.\nPlease, "
                                        "check its directory and try again.")
                             .arg(file)}));
        QCOMPARE(settings.value("kept").as<int>(0), 1);
        settings.resetFileName();
    }

    // A write that runs out of room (full disk) fails and leaves the old file whole.
    void failedWriteKeepsOldFile()
    {
        const QString file = path("full_disk.yaml");
        const QByteArray old("General:\n  kept: the old profile stays whole\n");
        writeBytes(file, old);
        ZSettings settings(file);
        settings.beginGroup("General");
        settings.setValue("added", QStringLiteral("a value long enough to pass the size limit"));
        LogCapture log;
        bool flushed = true;
        {
            // The 16-byte limit is far below the new document; it applies only within this block.
            FileSizeLimit full(16);
            flushed = settings.flush();
        }
        QVERIFY(!flushed);
        QCOMPARE(log.count(QtCriticalMsg), 1);
        QCOMPARE(readBytes(file), old);
        settings.resetFileName();
    }

    void brokenFileIsNeverOverwritten_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Two rows are syntax errors; the last two parse but have a root that is not a mapping.
        QTest::newRow("unclosed sequence") << QByteArray("General:\n  a: [1, 2\n");
        QTest::newRow("bad indentation") << QByteArray("a: 1\n b: 2\n  - c\n");
        QTest::newRow("scalar document") << QByteArray("just text\n");
        QTest::newRow("sequence document") << QByteArray("- 1\n- 2\n");
    }

    void brokenFileIsNeverOverwritten()
    {
        QFETCH(QByteArray, content);
        const QString file = path("broken.yaml");
        writeBytes(file, content);
        LogCapture log;
        {
            ZSettings settings(file);
            // A broken profile is flagged and reported once, at load.
            QVERIFY(settings.hasParseError());
            QCOMPARE(log.count(QtCriticalMsg), 1);
            const QString message = log.texts(QtCriticalMsg).constFirst();
            QVERIFY2(message.startsWith(QStringLiteral("ZSettings >> got an exception '")),
                     qPrintable(message));
            QVERIFY2(message.contains(
                         QStringLiteral("' reading given profile: %1. This generally means something is "
                                        "wrong with this file.\nPlease, remove it and try again.")
                             .arg(file)),
                     qPrintable(message));

            settings.beginGroup("General");
            settings.setValue("a", 1);
            settings.endAllGroups();
            settings.setValue("b", 2);
            // The file's content is not loaded, so General is absent or null rather than the group
            // from the file.
            QVERIFY(!settings.value("General").IsDefined() || settings.value("General").IsNull());
            QCOMPARE(settings.beginReadArray("x"), 0);
            // The store is no longer bound to the file, so flush succeeds without writing.
            QVERIFY(settings.flush());
            settings.setFileName(file);
            // Binding the same path again still refuses the write, and no second critical message
            // is logged.
            QVERIFY(!settings.flush());
        }
        QCOMPARE(readBytes(file), content);
        QCOMPARE(log.count(QtCriticalMsg), 1);
    }

    // A profile that exists but cannot be read is not an empty one: the store stays inert and
    // the file is left exactly as it was.
    void unreadableFileLeavesStoreInert_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder named like the profile") << "folder";
        QTest::newRow("no read permission") << "write-only";
    }

    void unreadableFileLeavesStoreInert()
    {
        QFETCH(QString, kind);
        const QString file = path(QStringLiteral("unreadable-%1.yaml").arg(kind));
        const QByteArray content("General:\n  language: ru\n");
        if (kind == QLatin1String("folder")) {
            // A folder with the profile's name exists but cannot be read as a file.
            QVERIFY(QDir().mkpath(file + QStringLiteral("/inside")));
        } else {
            // File mode bits do not stop root from reading, so this row cannot fail as intended.
            if (::geteuid() == 0)
                QSKIP("root reads files whatever their mode");
            writeBytes(file, content);
            QVERIFY(QFile::setPermissions(file, QFileDevice::WriteOwner));
        }
        LogCapture log;
        {
            ZSettings settings(file);
            QCOMPARE(log.count(QtCriticalMsg), 1);
            QVERIFY2(
                log.texts(QtCriticalMsg)
                    .constFirst()
                    .contains(QStringLiteral("reading given profile: %1. This generally means").arg(file)),
                qPrintable(log.texts(QtCriticalMsg).constFirst()));
            // An unreadable profile unbinds the store and records the error text.
            QVERIFY(settings.fileName().isEmpty());
            QVERIFY(!settings.loadError().isEmpty());
            settings.beginGroup("General");
            settings.setValue("language", "en");
            // Writes are accepted but flush only reports success; the file stays as it was.
            QVERIFY(settings.flush());
        }
        if (kind == QLatin1String("folder")) {
            QVERIFY(QFileInfo(file).isDir());
            QVERIFY(QFileInfo(file + QStringLiteral("/inside")).isDir());
        } else {
            // Read permission is restored so the content can be checked.
            QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            QCOMPARE(readBytes(file), content);
        }
    }

    // Two groups written as one anchor and an alias become two groups: a write to one leaves the
    // other as it was, on disk too.
    void aliasedGroupsAreSeparate()
    {
        const QString file = path("aliases.yaml");
        // General and Other share one anchored mapping, and Again is an alias of a sequence.
        writeBytes(file, "General: &shared\n  app_ver: 2.6.208\n  list: &items [1, 2]\nOther: *shared\n"
                         "Again: *items\n");
        LogCapture log;
        {
            ZSettings settings(file);
            QCOMPARE(log.count(QtCriticalMsg), 0);
            settings.beginGroup("Other");
            settings.setValue("app_ver", "9.9.9");
            settings.setValue("added", 1);
            settings.endGroup();
            settings.beginGroup("General");
            QCOMPARE(settings.value("app_ver").as<std::string>(), std::string("2.6.208"));
            QVERIFY(!settings.contains("added"));
            settings.endGroup();
            QVERIFY(settings.flush());
        }
        const QByteArray written = readBytes(file);
        // With no anchors or aliases in the output, every alias was expanded into its own copy.
        QVERIFY2(!written.contains('&') && !written.contains('*'), written.constData());
        const YAML::Node root = loadYaml(file);
        QCOMPARE(root["General"]["app_ver"].as<std::string>(), std::string("2.6.208"));
        QVERIFY(!root["General"]["added"]);
        QCOMPARE(root["Other"]["app_ver"].as<std::string>(), std::string("9.9.9"));
        QCOMPARE(root["Other"]["added"].as<int>(), 1);
        QCOMPARE(root["Other"]["list"].size(), size_t(2));
        QCOMPARE(root["Again"][1].as<int>(), 2);
        QCOMPARE(log.count(QtWarningMsg), 0);
    }

    // Aliases that cannot be expanded (a group that holds itself, or an explosion of copies)
    // make a broken profile: reported once, never written, and nothing escapes the store.
    void unexpandableAliasesMakeABrokenProfile_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The group refers to itself through its own anchor.
        QTest::newRow("group holds itself") << QByteArray("General: &a\n  app_ver: *a\n");
        // Nine levels with 10 references each: a8 expands to 10^9 copies of x.
        QByteArray bomb("a0: &a0 [x, x, x, x, x, x, x, x, x, x]\n");
        for (int i = 1; i < 9; ++i)
            bomb += QStringLiteral("a%1: &a%1 [*a%2, *a%2, *a%2, *a%2, *a%2, *a%2, *a%2, *a%2, *a%2, *a%2]\n")
                        .arg(i)
                        .arg(i - 1)
                        .toUtf8();
        QTest::newRow("billion copies") << bomb;
    }

    void unexpandableAliasesMakeABrokenProfile()
    {
        QFETCH(QByteArray, content);
        const QString file = path("alias-broken.yaml");
        writeBytes(file, content);
        LogCapture log;
        {
            ZSettings settings(file);
            QCOMPARE(log.count(QtCriticalMsg), 1);
            // Unexpandable aliases unbind the store just like a parse error, so the file is never
            // rewritten.
            QVERIFY(settings.fileName().isEmpty());
            settings.beginGroup("General");
            settings.setValue("app_ver", "2.11.10");
            settings.endGroup();
            QVERIFY(settings.flush());
        }
        QCOMPARE(readBytes(file), content);
    }

    void parseRawInvalidKeepsEverything()
    {
        const QString file = path("raw_bad.yaml");
        LogCapture log;
        {
            ZSettings settings(file);
            settings.setValue("first", 1);
            settings.beginGroup("Open");
            // Invalid raw text logs one critical message and keeps both the document and the
            // current group, so "second" lands under "Open".
            settings.parseRaw(QStringLiteral("a: [unclosed"));
            QCOMPARE(log.count(QtCriticalMsg), 1);
            const QString message = log.texts(QtCriticalMsg).constFirst();
            QVERIFY2(message.startsWith(QStringLiteral("ZSettings >> got an exception '")),
                     qPrintable(message));
            QVERIFY2(message.endsWith(
                         QStringLiteral("' reading raw YAML data.\nPlease, report it to tech. support.")),
                     qPrintable(message));
            settings.setValue("second", 2);
            QVERIFY(settings.flush());
        }
        const YAML::Node root = loadYaml(file);
        QCOMPARE(keysOf(root), QStringList({"first", "Open"}));
        QCOMPARE(root["Open"]["second"].as<int>(), 2);
    }

    void parseRawValidReplacesDocumentAndUnbindsFile()
    {
        const QString file = path("raw_good.yaml");
        writeBytes(file, "old: 1\n");
        {
            ZSettings settings(file);
            settings.beginGroup("Deep");
            // Valid raw text replaces the document, returns to the root and unbinds the file,
            // which is why "release" reads as an array of 2 entries and the file keeps "old: 1".
            settings.parseRaw(QStringLiteral("release:\n  version: 2.11.10\n  size: 42\n"));
            QVERIFY(!settings.contains("old"));
            QCOMPARE(settings.beginReadArray("release"), 2);
            QCOMPARE(settings.value("version").as<QString>(), QStringLiteral("2.11.10"));
            settings.endArray();
            settings.setValue("written", true);
            QVERIFY(settings.flush());
        }
        QCOMPARE(readBytes(file), QByteArray("old: 1\n"));
    }

    void parseRawEmptyTextGivesEmptyStore()
    {
        ZSettings settings;
        settings.setValue("a", 1);
        // Empty raw text leaves an empty store that still accepts writes.
        settings.parseRaw(QString());
        QVERIFY(settings.isEmpty());
        settings.setValue("b", 2);
        QVERIFY(settings.contains("b"));
    }

    void cloneNeverGrowsSource()
    {
        const QString file = path("clone_source.yaml");
        const QString scratch = path("clone_scratch.yaml");
        ZSettings source(file);
        source.beginGroup("General");
        source.setValue("language", "en");
        source.endGroup();
        const QByteArray before = documentOf(source, scratch);

        ZSettings copy;
        // The copy's reads of missing groups and arrays, and its writes, must not add anything to
        // the source.
        source.cloneCurrentInto(&copy);
        copy.beginGroup("General");
        QCOMPARE(copy.value("language").as<QString>(), QStringLiteral("en"));
        copy.beginGroup("Missing");
        QCOMPARE(copy.beginReadArray("absent"), 0);
        copy.setValue("new", 1);
        copy.endAllGroups();
        copy.beginGroup("Scan");
        copy.setValue("language", "ru");

        QCOMPARE(documentOf(source, scratch), before);
        source.resetFileName();
    }

    void cloneOfGroupLandsInTargetGroup()
    {
        const QString file = path("clone_target.yaml");
        ZSettings source;
        source.beginGroup("Scan");
        source.setValue("points", 201);
        source.beginGroup("Nested");
        source.setValue("x", 1);
        source.endGroup();

        {
            ZSettings target(file);
            target.setValue("keep", 1);
            target.beginGroup("Copy");
            target.setValue("replaced", 1);
            // The source's current group, Scan, replaces the content of the target's current
            // group: "replaced" is gone, and points and Nested are in.
            source.cloneCurrentInto(&target);
            QCOMPARE(target.value("points").as<int>(0), 201);
            QVERIFY(!target.contains("replaced"));
            target.setValue("added_in_target", 1);
            target.endGroup();
            target.setValue("after", 1);
            QVERIFY(target.flush());
        }
        source.setValue("later_in_source", 1);

        const YAML::Node root = loadYaml(file);
        QCOMPARE(keysOf(root), QStringList({"keep", "Copy", "after"}));
        QCOMPARE(keysOf(root["Copy"]), QStringList({"points", "Nested", "added_in_target"}));
        QCOMPARE(root["Copy"]["Nested"]["x"].as<int>(), 1);
        // The target's later additions do not show up in the source.
        QVERIFY(!source.contains("added_in_target"));
    }

    void emptyFileNameIsAsserted()
    {
        LogCapture log;
        {
            ZSettings settings;
            settings.setValue("a", 1);
            // An empty name triggers one Z_ASSERT warning that names the file and the failed
            // expression.
            settings.setFileName(QString());
        }
        QCOMPARE(log.count(QtWarningMsg), 1);
        const QString message = log.texts(QtWarningMsg).constFirst();
        QVERIFY2(message.startsWith(QStringLiteral("Z_ASSERT core/managers/stm/ZSettings.cpp @ ")),
                 qPrintable(message));
        QVERIFY2(message.endsWith(QStringLiteral("\nfailed expression: !file_name.isEmpty()")),
                 qPrintable(message));
    }

    void settingsGroupNames_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("name");
        // The names in the enum's order, values 0 to 10.
        const char* names[] = {"General", "Device", "Scan", "Charts",     "Marks", "Calibration",
                               "Traces",  "Window", "Main", "Connection", "Log"};
        for (int i = 0; i < 11; ++i)
            QTest::newRow(names[i]) << i << QString::fromLatin1(names[i]);
    }

    void settingsGroupNames()
    {
        QFETCH(int, value);
        QFETCH(QString, name);
        QCOMPARE(EnumPrinter::toString(static_cast<ZCore::ESettingsGroups>(value)), name);
    }

    void unknownSettingsGroupIsReported()
    {
        LogCapture log;
        // 11 lies past the last group; it prints as its number with a warning.
        QCOMPARE(EnumPrinter::toString(static_cast<ZCore::ESettingsGroups>(11)), QStringLiteral("11"));
        QCOMPARE(log.texts(QtWarningMsg),
                 QStringList({QStringLiteral(
                     "EnumPrinter >> got unknown value of [ enum ZCore::ESettingsGroups ]: 11")}));
    }
};

// The store needs no GUI, so a core application is enough.
QTEST_GUILESS_MAIN(TestZSettings)
#include "tst_zsettings.moc"
