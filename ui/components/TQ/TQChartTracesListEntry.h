#pragma once

#include "charts/TQ/TQTraceSeriesStore.h"
#include "charts/TQ/ZTQChartView.h"
#include "ui/components/TChartTracesListEntry.h"
#include "ui/components/TQ/TQTracesListEntry.h"

namespace Ui::Components::TQ {

// A row of the reflectometer charts page's traces list.
class TQChartTracesListEntry
    : public TSingleSeriesChartTracesListEntry<TQTracesListEntry, ZChart::TQ::ZTQChartView,
                                               ZChart::TQ::TQTraceSeriesStore> {
    Q_OBJECT

public:
    explicit TQChartTracesListEntry(int number);
};

} // namespace Ui::Components::TQ
