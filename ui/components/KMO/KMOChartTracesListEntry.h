#pragma once

#include "charts/KMO/KMOTraceSeriesStore.h"
#include "charts/KMO/ZKMOChartView.h"
#include "ui/components/KMO/KMOTracesListEntry.h"
#include "ui/components/TChartTracesListEntry.h"

namespace Ui::Components::KMO {

// A row of the spectrum charts page's traces list.
class KMOChartTracesListEntry
    : public TSingleSeriesChartTracesListEntry<KMOTracesListEntry, ZChart::KMO::ZKMOChartView,
                                               ZChart::KMO::KMOTraceSeriesStore> {
    Q_OBJECT

public:
    explicit KMOChartTracesListEntry(int number);
};

} // namespace Ui::Components::KMO
