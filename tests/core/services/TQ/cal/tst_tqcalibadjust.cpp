/*
 * Qt tests for TQCalibAdjust, which holds one calibration-standards kit read from YAML. Each slot
 * works in the shared temporary root: construction must create a "standards" subfolder there, kits
 * come from fixtures or from files the tests write themselves, and LogCapture collects the
 * warnings the holder emits. The tests cover how values are scaled on reading, how a failed or
 * refused load drops the previously loaded kit and still signals, the layout of a newly created
 * empty kit, and that a 50 Ω load kit leaves the correction result unchanged.
 */
#include "core/services/TQ/cal/TQCalibAdjust.h"
#include "core/services/TQ/cal/TQCalibCorrection.h"

#include "support/CalibTestHelpers.h"
#include "support/LogCapture.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using ZData::TCalibGrid;
using ZData::TScanPoint;
using ZData::TQ::STQCalibration;
using namespace ZData::TQ::CAL;

namespace {

using CF = std::complex<float>;

const auto fixture = TqsTest::kitFixture;
const auto near = TqsTest::nearRelative;
const auto layoutOf = TqsTest::kitLayoutOf;

// Stands for the calibration service the holder belongs to; only its address is kept.
STQCalibration* service()
{
    // The address is non-null, so the holder's null check stays silent (createsTheStandardsFolder
    // asserts this), but it is never dereferenced by these tests.
    return reinterpret_cast<STQCalibration*>(quintptr(0x1000));
}

// QVERIFY and QCOMPARE return only from this helper on failure; the failure is still recorded, so
// the calling test is reported as failed.
void writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(text), qint64(text.size()));
}

} // namespace

class TstTQCalibAdjust : public QObject {
    Q_OBJECT

private:
    // Shared by every slot and removed when the test object is destroyed, so files written by one
    // slot are still there for later ones.
    QTemporaryDir m_root;

    QString standardsDir() const { return m_root.path() + "/standards"; }

private slots:
    void createsTheStandardsFolder()
    {
        LogCapture log;
        TQCalibAdjust adjust(service(), m_root.path());
        QCOMPARE(adjust.getStandardsDir(), standardsDir());
        QVERIFY(QFileInfo(standardsDir()).isDir());
        QVERIFY(!adjust.isStandardsLoaded());
        QCOMPARE(adjust.getStandards(), nullptr);
        // The text checked is the null-service warning that needsTheService provokes; a valid
        // service must not produce it.
        QVERIFY(!log.texts().join('\n').contains("(_tq_calib) != nullptr"));
    }

    void needsTheService()
    {
        LogCapture log;
        TQCalibAdjust adjust(nullptr, m_root.path());
        // A null service is only reported as a warning; construction still completes.
        QVERIFY(log.texts(QtWarningMsg).join('\n').contains("(_tq_calib) != nullptr"));
    }

    // The reflectometer's kit reads the one-port groups and passes over the two-port "Through".
    void loadsScaledValues()
    {
        TQCalibAdjust adjust(service(), m_root.path());
        QVERIFY(adjust.loadStandardsFile(fixture("scaled.yaml")));
        const TTQCalibStandards* kit = adjust.getStandards();
        QVERIFY(kit != nullptr);
        QCOMPARE(kit->file_path, fixture("scaled.yaml"));
        // Each value is multiplied by the exponent in its key, for example the short's L3 by E-42,
        // so a relative comparison is needed for such small numbers.
        QVERIFY(near(kit->short_l3, 4.5e-42) && near(kit->open_c0, 1e-15) &&
                near(kit->load_inductance, 20e-12));
    }

    void shortInductanceInPicohenry()
    {
        const QString path = m_root.path() + "/l0.yaml";
        // "L0 (E-12) H: 5" must read as 5 × 1e-12 = 5e-12 H, and the missing Load group leaves
        // resistance at 0.
        writeFile(path, "Short:\n  L0 (E-12) H: 5\n");
        TTQCalibStandards kit;
        QVERIFY(kit.readFile(path));
        QVERIFY(near(kit.short_l0, 5e-12));
        QCOMPARE(kit.load_resistance, 0.0);
    }

    // A failed load, or a refused kit name, unloads the kit loaded before.
    void aFailedLoadDropsTheKit_data()
    {
        QTest::addColumn<bool>("local");
        QTest::addColumn<QString>("arg");
        QTest::addColumn<QString>("line");
        const QString failed = QStringLiteral("TQCalibAdjust >> failed to load calib kit file");
        const QString refused =
            QStringLiteral("TQCalibAdjust >> refused calib kit name that leaves the standards folder: ");
        QTest::newRow("not YAML") << false << fixture("broken.yaml") << failed;
        QTest::newRow("missing") << false << fixture("missing.yaml") << failed;
        // The data function runs before the test body, so only the path is known here; the body
        // writes this file with ".inf", YAML's infinity, which must be rejected.
        QTest::newRow("infinite value") << false << m_root.path() + "/inf.yaml" << failed;
        QTest::newRow("empty kit name") << true << QString() << failed;
        QTest::newRow("parent") << true << "../x" << refused + "../x";
        QTest::newRow("sub folder") << true << "sub/x" << refused + "sub/x";
    }

    void aFailedLoadDropsTheKit()
    {
        QFETCH(bool, local);
        QFETCH(QString, arg);
        QFETCH(QString, line);
        // The x.yaml copies below make the refused names point at real kits, so the failure can
        // only come from the name check, not from a missing file.
        writeFile(m_root.path() + "/inf.yaml", "Load:\n  Resistance (Ohm): .inf\n");
        // Kits where the names would lead, were they joined as they are.
        QFile::remove(m_root.path() + "/x.yaml");
        // QFile::copy does not overwrite an existing target, hence the remove before each copy.
        QVERIFY(QFile::copy(fixture("scaled.yaml"), m_root.path() + "/x.yaml"));
        TQCalibAdjust adjust(service(), m_root.path());
        QDir(standardsDir()).mkpath("sub");
        QFile::remove(standardsDir() + "/sub/x.yaml");
        QVERIFY(QFile::copy(fixture("scaled.yaml"), standardsDir() + "/sub/x.yaml"));
        // A valid kit is loaded first so that dropping it is observable; the spy is created
        // afterwards and counts only the failing call, which must still emit once.
        QVERIFY(adjust.loadStandardsFile(fixture("load50.yaml")));
        QSignalSpy loaded(&adjust, &TQCalibAdjust::signalLoadedNewStandards);
        LogCapture log;
        QVERIFY(!(local ? adjust.loadLocalStandardsFile(arg) : adjust.loadStandardsFile(arg)));
        QVERIFY(!adjust.isStandardsLoaded());
        QCOMPARE(adjust.getStandards(), nullptr);
        QCOMPARE(loaded.count(), 1);
        QVERIFY(log.contains(QtWarningMsg, line));
    }

    void createsAnEmptyKitInLayoutOrder()
    {
        TQCalibAdjust adjust(service(), m_root.path());
        const QString path = standardsDir() + "/new.yaml";
        QVERIFY(adjust.createStandardsFile(path));
        QVERIFY(!adjust.isStandardsLoaded());
        QCOMPARE(
            layoutOf(path),
            QStringList(
                {"Short: L0 (E-12) H=0, L1 (E-24) H=0, L2 (E-33) H=0, L3 (E-42) H=0, Offset delay (ps)=0",
                 "Open: C0 (E-15) F=0, C1 (E-27) F=0, C2 (E-36) F=0, C3 (E-45) F=0, Offset delay (ps)=0",
                 "Load: Resistance (Ohm)=0, Inductance (E-12) H=0, Offset delay (ps)=0"}));
        LogCapture log;
        // A local name is resolved to standardsDir()/name.yaml, as the file_path check confirms,
        // and the load is logged at warning level.
        QVERIFY(adjust.loadLocalStandardsFile("new"));
        QVERIFY(log.contains(QtWarningMsg, "TQCalibAdjust >> loading local calib kit file: new"));
        QCOMPARE(adjust.getStandards()->file_path, path);
        QCOMPARE(adjust.getStandards()->load_resistance, 0.0);

        // Creation fails when the folder does not exist or the path is empty.
        QVERIFY(!adjust.createStandardsFile(m_root.path() + "/no/such/folder/kit.yaml"));
        QVERIFY(!adjust.createStandardsFile(QString()));
    }

    // A kit of nothing but a 50 Ω load corrects as ideal standards do.
    void matchedLoadKitCorrectsLikeIdeal()
    {
        TQCalibAdjust adjust(service(), m_root.path());
        QVERIFY(adjust.loadStandardsFile(fixture("load50.yaml")));
        // 1 MHz to 201 MHz in 1 MHz steps gives 201 points, matching the range given to data in
        // whole hertz.
        const TCalibGrid grid{1e6, 201e6, 1e6, 201};
        TQCalibData data;
        data.getRange().setRange(1000000, 201000000, 201);
        for (int i = 0; i < 201; ++i) {
            data.getTermArray(OPEN)[i] = CF(0.9f, 0.1f - 0.001f * float(i));
            data.getTermArray(SHORT)[i] = CF(-0.85f, 0.05f);
            data.getTermArray(LOAD)[i] = CF(0.03f, -0.02f + 0.0001f * float(i));
        }
        QVector<TScanPoint> ideal(201);
        for (int i = 0; i < ideal.size(); ++i)
            ideal[i].value = CF(0.4f - 0.003f * float(i), 0.2f);
        QVector<TScanPoint> with_kit = ideal;
        // The same raw points are corrected once without a kit and once with the loaded kit; the
        // results must agree within 1e-5 at every index.
        TQCalibCorrection::applyCalibration({grid, &data, nullptr, nullptr}, ideal, 0, 201);
        TQCalibCorrection::applyCalibration({grid, &data, nullptr, adjust.getStandards()}, with_kit, 0, 201);
        for (int i = 0; i < ideal.size(); ++i)
            QVERIFY2(std::abs(ideal[i].value - with_kit[i].value) < 1e-5f, qPrintable(QString::number(i)));
    }
};

// Runs every private slot with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstTQCalibAdjust)
#include "tst_tqcalibadjust.moc"
