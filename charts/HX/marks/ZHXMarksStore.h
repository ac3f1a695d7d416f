#pragma once

#include "core/common/IComponentSettings.h"
#include "core/services/abstract/ASwitchable.h"

#include <QObject>

namespace ZChart::HX {

class ZHXChartView;

// The marks of one two-port chart view. For now it only follows the view's activation; marks are not
// created yet.
class ZHXMarksStore : public QObject, public ZCore::IComponentSettings, public ZCore::Abstract::ASwitchable {
    Q_OBJECT
    Q_INTERFACES(ZCore::IComponentSettings)

public:
    explicit ZHXMarksStore(ZHXChartView* chart_view);
    ~ZHXMarksStore() override;

    void generateDefaultSettings(ZCore::ZSettings* settings) override;
    void saveSettings(ZCore::ZSettings* settings) override;
    void restoreSettings(ZCore::ZSettings* settings) override;

    QString tag() const override;

    // Creates a mark at a value of the X axis (MHz, or DTF units).
    void createMark(double target_value, bool request_sync);

    // Whether the marks are shown ("marks_visible").
    bool isVisible() const { return _is_visible; }

private:
    ZHXChartView* _chart_view;
    bool _is_visible = true;
};

} // namespace ZChart::HX
