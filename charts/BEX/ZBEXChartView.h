#pragma once

#include "charts/BEX/EBEXChartType.h"
#include "charts/abstract/AChartView.h"
#include "core/common/ISettingsRestorable.h"

#include <QColor>
#include <QVector>
#include <memory>

namespace QtCharts {
class QLineSeries;
class QValueAxis;
} // namespace QtCharts

namespace ZChart::BEX {

class BEXChartAxesTransformer;
class ZBEXChartConfig;

// View of the chart-only class: a titled chart with three empty series whose axes are set up for
// its chart type; the type is kept per corner in the profile.
class ZBEXChartView : public Abstract::AChartView, public ZCore::ISettingsRestorable {
    Q_OBJECT

public:
    explicit ZBEXChartView(QWidget* parent = nullptr);
    ~ZBEXChartView() override;

    void setupView() override;
    void setChartArrange(qint32 corner) override;
    qint32 getChartArrange() const override;

    QString tag() const override;
    void loadResources() override;
    void unloadResources() override;
    bool loadConnections() override;
    bool unloadConnections() override;
    bool loadActiveConnections() override;
    bool unloadActiveConnections() override;

    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

    // 0xFFFF while unloaded or before the first restore.
    EBEXChartType getChartType() const;
    // A type above CALIB is stored and announced but leaves title and axes as they are.
    void setChartType(EBEXChartType new_type);

    QtCharts::QValueAxis* getAxisX() const { return _axis_x; }
    QtCharts::QValueAxis* getAxisY() const { return _axis_y; }
    // Empty while unloaded.
    const QVector<QtCharts::QLineSeries*>& getSeries() const { return _series; }

public slots:
    void slotLangLoaded();
    void slotConfigChanged();

protected:
    void createChart() override;
    void destroyChart() override;

private:
    // The corner's default type; false for a view without a corner.
    bool defaultChartType(EBEXChartType& chart_type) const;
    void setupAxes();

    std::unique_ptr<ZBEXChartConfig> _config;
    std::unique_ptr<BEXChartAxesTransformer> _axes_transformer;
    QtCharts::QChart* _chart = nullptr;
    QVector<QtCharts::QLineSeries*> _series;
    QtCharts::QValueAxis* _axis_x = nullptr;
    QtCharts::QValueAxis* _axis_y = nullptr;
    QVector<QColor> _palette;
    QList<QMetaObject::Connection> _connections;
};

} // namespace ZChart::BEX
