#pragma once

#include "core/common/EDeviceClasses.h"
#include "core/common/IInitializable.h"
#include "core/common/TSingleton.h"
#include "ui/configurator/TChartArrange.h"

#include <QHash>
#include <QMap>
#include <QVector>

namespace UI::UIConfig {

// The chart arrangements, grouped in one arrangement set per device class.
class ChartsRepo : public ZCore::TSingleton<ChartsRepo>, public ZCore::IInitializable {
    friend class ZCore::TSingleton<ChartsRepo>;

public:
    QString tag() const override;
    bool init() override;

    // Set id of the class; 0 for an unregistered class.
    quint16 getArrangementSetId(ZData::EDeviceClasses device_class) const;
    // Copy of the set; empty for an unknown id.
    QVector<TChartArrange> getArrangements(quint16 set_id) const;

private:
    ChartsRepo() = default;

    // The pictures are built when a set is first asked for, after the window's first frame.
    void initArrangements() const;

    QMap<ZData::EDeviceClasses, quint16> _arrange_set_ids;
    mutable QHash<quint16, QVector<TChartArrange>> _arrange_sets;
};

} // namespace UI::UIConfig
