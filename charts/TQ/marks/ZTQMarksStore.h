#pragma once

#include "core/common/IComponentSettings.h"

#include <QObject>

class QGraphicsObject;

namespace ZChart::TQ {

class ZTQChartView;

// The marks of one reflectometer chart view. Holds no marks yet: it answers the view's calls so that the
// view runs without them.
class ZTQMarksStore : public QObject, public ZCore::IComponentSettings {
    Q_OBJECT
    Q_INTERFACES(ZCore::IComponentSettings)

public:
    // The view is not owned.
    explicit ZTQMarksStore(ZTQChartView* chart_view);
    ~ZTQMarksStore() override;

    void loadActive() {}
    void unloadActive() {}

    void generateDefaultSettings(ZCore::ZSettings* settings) override { (void)settings; }
    void saveSettings(ZCore::ZSettings* settings) override { (void)settings; }
    void restoreSettings(ZCore::ZSettings* settings) override { (void)settings; }

    int count() const { return 0; }
    // Whether the view shows its marks.
    bool isVisible() const { return true; }
    // A new mark at an X value of the view's marks series; numbered and coloured by the store when asked.
    void createMark(double value, bool numbered)
    {
        (void)value;
        (void)numbered;
    }
    // Selects the object when it is one of the store's marks; false otherwise.
    bool selectMarkItem(QGraphicsObject* object)
    {
        (void)object;
        return false;
    }

private:
    ZTQChartView* _chart_view;
};

} // namespace ZChart::TQ
