#pragma once

#include "core/common/IComponentSettings.h"
#include "core/common/ITaggable.h"

#include <QWidget>

namespace ZChart::HX {

class ZHXChartView;
class ZHXMarksStore;

// The panel in the top-right corner of a two-port chart view that lists the view's marks.
class ZHXMarksTable : public QWidget, public ZCore::ITaggable, public ZCore::IComponentSettings {
    Q_OBJECT
    Q_INTERFACES(ZCore::IComponentSettings)

public:
    explicit ZHXMarksTable(ZHXChartView* chart_view);
    ~ZHXMarksTable() override;

    QString tag() const override;

    void generateDefaultSettings(ZCore::ZSettings* settings) override;
    void saveSettings(ZCore::ZSettings* settings) override;
    void restoreSettings(ZCore::ZSettings* settings) override;

    // 0 light, 1 dark: the colour of the text.
    void setTheme(int theme);
    int getTheme() const { return _theme; }

    // Moves the marks that follow the data after new data.
    void updateMarks();
    // Moves the marks after the scan range changed.
    void relocateMarks();
    void updateHeight();
    void updatePosition();

private:
    ZHXChartView* _chart_view;
    ZHXMarksStore* _marks_store;
    qint32 _margin_h = 10;
    qint32 _margin_v = 10;
    qint32 _theme = 1;
};

} // namespace ZChart::HX
