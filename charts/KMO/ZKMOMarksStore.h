#pragma once

#include "core/common/IComponentSettings.h"
#include "core/services/abstract/ASwitchable.h"

#include <QList>
#include <QObject>

namespace ZChart::KMO {

class ZKMOChartView;
class ZKMOMark;

// The marks of one spectrum chart view. For now it answers the view's calls and holds no marks.
class ZKMOMarksStore : public QObject, public ZCore::IComponentSettings, public ZCore::Abstract::ASwitchable {
    Q_OBJECT
    Q_INTERFACES(ZCore::IComponentSettings)

public:
    explicit ZKMOMarksStore(ZKMOChartView* chart_view);
    ~ZKMOMarksStore() override;

    QString tag() const override;

    // Nothing yet: the store holds no marks.
    void createMark(double target_value);
    void selectMark(ZKMOMark* mark);
    const QList<ZKMOMark*>& getMarks() const { return _marks; }
    bool isEmpty() const { return _marks.isEmpty(); }
    // Whether the view shows its marks.
    bool isVisible() const { return true; }

private:
    ZKMOChartView* _chart_view;
    QList<ZKMOMark*> _marks;
};

} // namespace ZChart::KMO
