// A two-port chart view built while the two-port preset is not registered: its parts report the missing
// services and keep working on what they have.
#include "charts/HX/EHXMarkType.h"
#include "charts/HX/HXChartAxesTransformer.h"
#include "charts/HX/HXChartScanDataProcessor.h"
#include "charts/HX/HXDataMarkProcessor.h"
#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"

#include "core/services/HX/ds/EHXScanChannels.h"

#include "support/LogCapture.h"

#include <QTest>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <memory>

using namespace ZChart::HX;

class TestHXChartWithoutServices : public QObject {
    Q_OBJECT

    std::unique_ptr<ZHXChartView> _view;

private slots:
    void initTestCase()
    {
        const LogCapture log;
        _view = std::make_unique<ZHXChartView>();
        // Each part names the service it could not find.
        for (const char* expression : {"(_hx_calib) != nullptr", "(_hx_traces) != nullptr"})
            QCOMPARE(log.count(QtWarningMsg, QStringLiteral("failed expression: ") + expression), 1);
        QCOMPARE(log.count(QtWarningMsg, "failed expression: (_hx_ds) != nullptr"),
                 4); // view and its three helpers
        for (const char* source :
             {"charts/HX/HXChartAxesTransformer.cpp", "charts/HX/HXChartScanDataProcessor.cpp",
              "charts/HX/HXDataMarkProcessor.cpp"})
            QCOMPARE(log.count(QtWarningMsg, source), 1);

        const LogCapture load_log;
        QVERIFY(_view->load());
        QCOMPARE(load_log.count(QtWarningMsg, "charts/HX/config/HXConfigDTF.cpp"), 1);
        // The marks store, made by the load, names the traces service it could not find.
        QCOMPARE(load_log.count(QtWarningMsg, "failed expression: (_hx_tr) != nullptr"), 1);
    }

    void cleanupTestCase() { _view.reset(); }

    // With no data scan service the view draws nothing, whatever reaches it, and keeps switching.
    void drawsNothing()
    {
        const LogCapture log;
        _view->setScanChannel(1);
        _view->setChartType(quint16(EHXChartType::LOG_MAG));
        QCOMPARE(_view->getChartType(), quint16(EHXChartType::LOG_MAG));
        _view->slotGotScanChannelData(ZData::HX::EHXScanChannels::S11);
        _view->slotRangeChanged();
        QVERIFY(_view->getMainSeries()->pointsVector().isEmpty());
        QCOMPARE(_view->getPointFrequency(0, 3), 0.0);
        double min = -1.0;
        double max = -1.0;
        _view->getXRange(min, max);
        QCOMPARE(min, 0.0);
        QCOMPARE(max, 0.0);
        QVERIFY(_view->setEnabled(false));
        QVERIFY(_view->setEnabled(true));
        _view->resize(320, 240);
        QVERIFY(!_view->grab().isNull());
        QCOMPARE(log.count(QtCriticalMsg), 0);
    }

    // Without a scan range the DTF limits stay as they are.
    void dtfLimitsUnchanged()
    {
        Config::HXConfigDTF& dtf = *_view->getConfig()->getDTFConfig();
        dtf.max_time = 100e-9;
        dtf.min_time = 12.5e-9;
        dtf.resetToFullRange();
        QCOMPARE(dtf.max_time, 100e-9);
        QCOMPARE(dtf.min_time, 12.5e-9);
        QCOMPARE(dtf.stop, 100.0);
    }

    // The frequency charts leave X as it is; Y follows the configuration.
    void frequencyAxisUnchanged()
    {
        _view->getAxisX()->setRange(-7.0, 7.0);
        const LogCapture log;
        _view->getConfig()->setChartType(quint16(EHXChartType::LOG_MAG));
        _view->getAxesTransformer()->applyAxes(quint16(EHXChartType::LOG_MAG));
        QCOMPARE(_view->getAxisX()->min(), -7.0);
        QCOMPARE(_view->getAxisX()->max(), 7.0);
        QCOMPARE(_view->getAxisY()->min(), -100.0);
        QCOMPARE(_view->getAxisY()->max(), 20.0);
        QCOMPARE(log.count(QtWarningMsg), 0);
    }

    // The impedance is taken against 50 Ohm.
    void impedanceAgainstFiftyOhm()
    {
        const ZData::TScanPoint open_half{1000000000, {0.5F, 0.0F}};
        QVector<ZData::TScanPoint> input = {open_half};
        QVector<QPointF> output(1);
        _view->getScanDataProcessor()->process(input, output, quint16(EHXChartType::IMP_RE));
        QCOMPARE(output[0].y(), 150.0);
        const QVector<float> values =
            _view->getDataMarkProcessor()->markValues(quint16(EHXMarkType::IMPED), open_half);
        QCOMPARE(values.value(0), 150.0F);
        QCOMPARE(_view->getDataMarkProcessor()->markValues(quint16(EHXMarkType::ADMIT), open_half).value(0),
                 1.0F / 150.0F);
    }
};

QTEST_MAIN(TestHXChartWithoutServices)
#include "tst_hxchartwithoutservices.moc"
