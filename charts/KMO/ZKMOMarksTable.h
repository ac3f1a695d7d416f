#pragma once

#include "core/common/IComponentSettings.h"
#include "core/common/ITaggable.h"

#include <QWidget>

namespace ZChart::KMO {

class ZKMOChartView;
class ZKMOMarksStore;

// The overlay of a spectrum chart view that lists its marks. For now it answers the view's calls and
// shows nothing.
class ZKMOMarksTable : public QWidget, public ZCore::ITaggable, public ZCore::IComponentSettings {
    Q_OBJECT
    Q_INTERFACES(ZCore::ITaggable ZCore::IComponentSettings)

public:
    ZKMOMarksTable(ZKMOChartView* chart_view, ZKMOMarksStore* marks_store);
    ~ZKMOMarksTable() override;

    QString tag() const override;

    void placeTable() {}
    void updateMarksPositions() {}
    void restoreMarksPositions() {}
    void refreshText() {}
    void setTheme(int theme_index) { _theme_index = theme_index; }
    int getTheme() const { return _theme_index; }

private:
    ZKMOChartView* _chart_view;
    ZKMOMarksStore* _marks_store;
    int _theme_index = 0;
};

} // namespace ZChart::KMO
