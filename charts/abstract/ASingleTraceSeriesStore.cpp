/*
 * Forwards the base store's per-slot colour and visibility changes as slot-less signals, and reads
 * colour, visibility and emptiness from the shown series; settings use slot 0, the only slot.
 */
#include "charts/abstract/ASingleTraceSeriesStore.h"

#include <QtCharts/QLineSeries>

namespace ZChart::Abstract {

// The slot is ignored: with one series, every change concerns the shown one.
void ASingleTraceSeriesStore::changedColor(int /*slot*/)
{
    emit signalChangedSeriesColor();
}

void ASingleTraceSeriesStore::changedVisibility(int /*slot*/)
{
    emit signalChangedSeriesVisibility();
}

QColor ASingleTraceSeriesStore::getSeriesColor() const
{
    return shownSeries()->color();
}

bool ASingleTraceSeriesStore::isSeriesVisible() const
{
    return shownSeries()->isVisible();
}

bool ASingleTraceSeriesStore::isSeriesEmpty() const
{
    return shownSeries()->count() == 0;
}

void ASingleTraceSeriesStore::saveSettings(ZCore::ZSettings* settings)
{
    saveVisibility(settings, 0);
}

void ASingleTraceSeriesStore::restoreSettings(ZCore::ZSettings* settings)
{
    restoreVisibility(settings, 0);
}

} // namespace ZChart::Abstract
