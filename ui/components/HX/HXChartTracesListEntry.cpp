#include "ui/components/HX/HXChartTracesListEntry.h"

#include "charts/HX/HXTraceSeriesStore.h"
#include "charts/HX/ZHXChartView.h"
#include "core/common/modules/UI.h"
#include "core/managers/MLocalization.h"
#include "ui/components/ThemeIcons.h"

#include <QFileDialog>
#include <QIcon>
#include <QPushButton>

namespace Ui::Components::HX {

namespace {

using ZChart::HX::HXTraceSeriesStore;
using ZData::HX::EHXScanChannels;

const QString ICON_SHOWN = QStringLiteral("shown");
const QString ICON_HIDDEN = QStringLiteral("hidden");

} // namespace

HXChartTracesListEntry::HXChartTracesListEntry(int number) : HXTracesListEntry(number)
{
    _tag = QStringLiteral("HXChartTracesListEntry");
}

void HXChartTracesListEntry::loadResources()
{
    // The row never saves files, so it never builds a save dialog.
    _saves_files = false;
    HXTracesListEntry::loadResources();
}

void HXChartTracesListEntry::initUi()
{
    HXTracesListEntry::initUi();
    _remove_button->setIcon(ThemeIcons::icon(ICON_SHOWN));
    _save_button->hide();
}

void HXChartTracesListEntry::loadConnections()
{
    HXTracesListEntry::loadConnections();
    // Only the action button (and the trace's own save signal) stays; the texts are not retranslated.
    disconnect(_save_button, &QPushButton::released, this, nullptr);
    if (_save_dialog)
        disconnect(_save_dialog, &QFileDialog::finished, this, nullptr);
    disconnect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this, nullptr);
}

void HXChartTracesListEntry::setTraceData(ZData::HX::TrM::HXTraceData* trace)
{
    HXTracesListEntry::setTraceData(trace);
    if (_save_button)
        _save_button->hide();
}

void HXChartTracesListEntry::setChartView(ZChart::HX::ZHXChartView* chart_view)
{
    _chart_view = chart_view;
}

ZChart::HX::ZHXChartView* HXChartTracesListEntry::chartView() const
{
    return _chart_view;
}

HXTraceSeriesStore* HXChartTracesListEntry::traceSeriesStore() const
{
    return _trace_series_store;
}

void HXChartTracesListEntry::setTraceSeriesStore(HXTraceSeriesStore* store)
{
    unbindTraceSeriesStore();
    _trace_series_store = store;
    if (store) {
        connect(store, &HXTraceSeriesStore::signalChangedSeriesColor, this,
                &HXChartTracesListEntry::updateSeriesColor);
        connect(store, &HXTraceSeriesStore::signalChangedSeriesVisibility, this,
                &HXChartTracesListEntry::updateVisibilityIcon);
    }
    if (!_chart_view)
        return;
    updateVisibilityIcon(viewChannel());
    if (store)
        updateSeriesColor(viewChannel());
}

void HXChartTracesListEntry::unbindTraceSeriesStore()
{
    if (_trace_series_store)
        disconnect(_trace_series_store.data(), nullptr, this, nullptr);
}

void HXChartTracesListEntry::updateSeriesColor(EHXScanChannels channel)
{
    if (_trace_series_store)
        ZCore::UtilityModules::UI::setButtonColor(_remove_button,
                                                  _trace_series_store->getSeriesColor(channel));
}

void HXChartTracesListEntry::updateVisibilityIcon(EHXScanChannels channel)
{
    if (_trace_series_store)
        _remove_button->setIcon(
            ThemeIcons::icon(_trace_series_store->isSeriesVisible(channel) ? ICON_SHOWN : ICON_HIDDEN));
}

EHXScanChannels HXChartTracesListEntry::viewChannel() const
{
    return _chart_view ? EHXScanChannels(_chart_view->getScanChannel()) : EHXScanChannels::S11;
}

void HXChartTracesListEntry::slotUiActionButtonPressed()
{
    // Shows or hides the trace; the store's signal then turns the icon.
    if (!_trace_series_store || !_chart_view)
        return;
    const EHXScanChannels channel = viewChannel();
    _trace_series_store->setSeriesVisible(channel, !_trace_series_store->isSeriesVisible(channel));
}

void HXChartTracesListEntry::resetPoolItem()
{
    HXTracesListEntry::resetPoolItem();
    unbindTraceSeriesStore();
    _trace_series_store = nullptr;
}

} // namespace Ui::Components::HX
