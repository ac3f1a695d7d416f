#include "ui/controllers/HX/PCHXTraces.h"

#include "core/common/ZAssert.h"
#include "core/configurator/AppConfigPreset.h"
#include "core/configurator/AppConfigurator.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/trm/SHXTraces.h"
#include "ui/components/HX/HXTraceFileFilters.h"
#include "ui/components/HX/HXTracesListEntry.h"
#include "ui/forms/MainWindow.h"
#include "ui_MainWindow.h"

#include <QFileDialog>

namespace Controller::HX {

namespace {

using Ui::Components::HX::HXTraceFileFilters;
using ZData::HX::EHXScanChannels;

const QString SUFFIX_WITHOUT_FILTER = QStringLiteral("s1p");

} // namespace

PCHXTraces::PCHXTraces(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id)
    : ATracesPgController(parent, target_page, page_header_tr_id)
{
    _tag = QStringLiteral("PCHXTraces");
}

PCHXTraces::~PCHXTraces() = default;

QString PCHXTraces::qualifiedName() const
{
    return QStringLiteral("Controller::HX::PCHXTraces");
}

void PCHXTraces::initDependencies()
{
    logStep("initDependencies");
    const ZCore::AppConfigPreset* preset =
        ZCore::AppConfigurator::instance().presetFor(ZData::EDeviceClasses::VNA_HX);
    _hx_ds = preset ? qobject_cast<ZData::HX::SHXDataScan*>(preset->ds()) : nullptr;
    Z_ASSERT((_hx_ds) != nullptr);
    _hx_traces = preset ? qobject_cast<ZData::HX::SHXTraces*>(preset->tr()) : nullptr;
    Z_ASSERT((_hx_traces) != nullptr);
}

void PCHXTraces::initPage()
{
    logStep("initPage");
    ATracesPgController::initPage();
}

PCHXTraces::TWidgets PCHXTraces::pageWidgets() const
{
    if (!_ui)
        return {};
    return {_ui->b_hx_trace_save_file, _ui->b_hx_trace_load_file, _ui->b_hx_trace_save_memory,
            _ui->b_hx_remove_traces, _ui->vl_hx_loaded_traces};
}

ZData::Abstract::ATracesStore* PCHXTraces::currentTracesStore() const
{
    return _hx_traces ? _hx_traces->getTracesStore() : nullptr;
}

Ui::Components::ATracesListEntry* PCHXTraces::createEntry(int number)
{
    return new Ui::Components::HX::HXTracesListEntry(number);
}

void PCHXTraces::showTraceIn(Ui::Components::ATracesListEntry* entry, int index)
{
    auto* row = static_cast<Ui::Components::HX::HXTracesListEntry*>(entry);
    ZData::HX::TrM::HXTracesStore* store = _hx_traces ? _hx_traces->getTracesStore() : nullptr;
    if (row && store)
        row->setTraceData(store->getTrace(index));
}

bool PCHXTraces::loadConnections()
{
    if (_hx_ds) {
        _connections << connect(_hx_ds, &ZData::HX::SHXDataScan::signalChangedActiveScanChannel, this,
                                &PCHXTraces::slotChangedActiveScanChannel);
        _connections << connect(_hx_ds, &ZData::HX::SHXDataScan::signalChangedUseCWMode, this,
                                &PCHXTraces::slotChangedUseCWMode);
    }
    return ATracesPgController::loadConnections();
}

bool PCHXTraces::loadUIConnections()
{
    connectSaveDialog();
    return ATracesPgController::loadUIConnections();
}

void PCHXTraces::connectSaveDialog()
{
    if (_save_dialog)
        _ui_connections << connect(_save_dialog, &QFileDialog::filterSelected, this,
                                   &PCHXTraces::slotTraceSaveFileFilterSelected);
}

void PCHXTraces::prepareFilters()
{
    updateFilterSuffixes();
}

void PCHXTraces::unloadResources()
{
    ATracesPgController::unloadResources();
    _filter_suffixes.clear();
}

void PCHXTraces::loadTraceFile(const QString& path)
{
    if (_hx_traces)
        _hx_traces->loadTraceFile(path);
}

void PCHXTraces::saveTraceFile(const QString& path)
{
    if (_hx_traces)
        _hx_traces->saveTraceFile(path);
}

void PCHXTraces::saveScanToMemory()
{
    if (_hx_traces)
        _hx_traces->saveScanToMemory();
}

void PCHXTraces::slotTraceSaveFile()
{
    ATracesPgController::slotTraceSaveFile();
    if (_save_dialog)
        slotTraceSaveFileFilterSelected(_save_dialog->selectedNameFilter());
}

void PCHXTraces::slotTraceSaveFileFilterSelected(QString new_filter)
{
    Z_ASSERT((_save_dialog) != nullptr);
    if (_save_dialog)
        _save_dialog->setDefaultSuffix(_filter_suffixes.value(new_filter, SUFFIX_WITHOUT_FILTER));
}

void PCHXTraces::slotChangedActiveScanChannel(EHXScanChannels new_channel)
{
    updateSaveFilters(new_channel);
}

void PCHXTraces::slotChangedUseCWMode(bool cw_mode_enabled)
{
    enableMenuOutsideCWMode(cw_mode_enabled);
}

void PCHXTraces::updateFilterSuffixes()
{
    HXTraceFileFilters::addSuffixes(HXTraceFileFilters::entries(), _filter_suffixes);
}

void PCHXTraces::updateSaveFilters(EHXScanChannels channel)
{
    if (quint16(channel) < 3)
        HXTraceFileFilters::applyTo(_save_dialog, HXTraceFileFilters::entries(), channel);
}

void PCHXTraces::slotRetranslate()
{
    ATracesPgController::slotRetranslate();
    if (_save_dialog) {
        _save_dialog->setWindowTitle(qtTrId("wb_pgtrace_save_dialog_title"));
        updateSaveFilters(_hx_ds ? _hx_ds->getActiveScanChannel() : EHXScanChannels::BOTH);
    }
    if (_load_dialog) {
        _load_dialog->setWindowTitle(qtTrId("wb_pgtrace_load_dialog_title"));
        _load_dialog->setNameFilter(HXTraceFileFilters::text());
        const QStringList entries = HXTraceFileFilters::entries();
        if (!entries.isEmpty())
            _load_dialog->selectNameFilter(entries.first());
    }
    updateFilterSuffixes();
}

} // namespace Controller::HX
