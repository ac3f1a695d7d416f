#pragma once

#include "core/common/IComponentSettings.h"

#include <QWidget>

namespace ZChart::TQ {

class ZTQChartView;

// The panel of a reflectometer chart view's plot area that lists the view's marks. Lists none yet: it
// answers the view's calls so that the view runs without marks.
class ZTQMarksTable : public QWidget, public ZCore::IComponentSettings {
    Q_OBJECT
    Q_INTERFACES(ZCore::IComponentSettings)

public:
    // Without a parent: the view's proxy widget owns the table.
    explicit ZTQMarksTable(ZTQChartView* chart_view);
    ~ZTQMarksTable() override;

    void generateDefaultSettings(ZCore::ZSettings* settings) override { (void)settings; }
    void saveSettings(ZCore::ZSettings* settings) override { (void)settings; }
    void restoreSettings(ZCore::ZSettings* settings) override { (void)settings; }

    void updateHeight() {}
    void updatePosition() {}
    // Moves the marks that follow the data after new data.
    void updateMarks() {}
    // Moves the marks after the scan range changed.
    void relocateMarks() {}
    // 0 light, 1 dark.
    void setTheme(int theme_index) { _theme_index = theme_index; }
    int getTheme() const { return _theme_index; }

private:
    ZTQChartView* _chart_view;
    int _theme_index = 0;
};

} // namespace ZChart::TQ
