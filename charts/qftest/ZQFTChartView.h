#pragma once

#include "charts/abstract/AChartView.h"
#include "core/common/ISettingsRestorable.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QVector>
#include <memory>

namespace QtCharts {
class QLineSeries;
class QValueAxis;
} // namespace QtCharts

namespace ZData::QFT {
class SQFTDataScan;
}

namespace ZChart::QFT {

class QFTChartAxesTransformer;

// View of the factory test class: one channel of the debug scan as log10 of the level against whole
// MHz, between an upper and a lower limit curve that the user draws with the mouse. Channel, level
// range and curves are kept per corner in the profile.
class ZQFTChartView : public Abstract::AChartView, public ZCore::ISettingsRestorable {
    Q_OBJECT

public:
    enum ELimitCurve { UPPER = 0, LOWER = 1 };

    explicit ZQFTChartView(QWidget* parent = nullptr);
    ~ZQFTChartView() override;

    void setupView() override;
    void setChartArrange(qint32 corner) override;
    qint32 getChartArrange() const override;

    QString tag() const override;
    void initDependencies() override;
    void loadResources() override;
    void unloadResources() override;
    bool loadConnections() override;
    bool unloadConnections() override;
    bool loadActiveConnections() override;
    bool unloadActiveConnections() override;

    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

    // Empties the curve; the following clicks on the chart append to it.
    void startDrawingUpperCurve();
    void startDrawingLowerCurve();
    void stopDrawingCurves();
    bool isDrawingUpper() const { return _is_drawing_upper; }
    bool isDrawingLower() const { return _is_drawing_lower; }

    // 0xFFFF until the first restore.
    quint16 getScanChannel() const { return _scan_channel; }
    QtCharts::QValueAxis* getAxisX() const { return _axis_x; }
    QtCharts::QValueAxis* getAxisY() const { return _axis_y; }
    QtCharts::QLineSeries* getScanSeries() const { return _scan_series; }
    // Null when the curve has not been restored.
    QtCharts::QLineSeries* getLimitSeries(ELimitCurve curve) const;

public slots:
    void slotLangLoaded();
    void slotRangeUpdated();
    void slotGotScanChannelData();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void create() override;
    void createChart() override;
    void destroyChart() override;

private:
    void setupAxes();
    // The series at the index is replaced by one holding the points; the scan series is put back on top.
    void setLimitCurve(int index, const QVector<QPointF>& points);
    void startDrawing(ELimitCurve curve);
    void deleteLimitSeries();

    ZData::QFT::SQFTDataScan* _qft_ds = nullptr;
    quint16 _scan_channel = 0xFFFF;
    std::unique_ptr<QFTChartAxesTransformer> _axes_transformer;
    QtCharts::QChart* _chart = nullptr;
    QtCharts::QLineSeries* _scan_series = nullptr;
    QtCharts::QValueAxis* _axis_x = nullptr;
    QtCharts::QValueAxis* _axis_y = nullptr;
    QVector<QtCharts::QLineSeries*> _limit_series;
    bool _is_drawing_upper = false;
    bool _is_drawing_lower = false;
    QVector<QColor> _palette;
    QList<QMetaObject::Connection> _connections;
    QList<QMetaObject::Connection> _active_connections;
};

} // namespace ZChart::QFT
