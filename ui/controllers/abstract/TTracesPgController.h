#pragma once

#include "core/common/EDeviceClasses.h"
#include "core/common/ZAssert.h"
#include "core/configurator/AppConfigPreset.h"
#include "core/configurator/AppConfigurator.h"
#include "ui/controllers/abstract/ATracesPgController.h"

#include <type_traits>
#include <utility>

namespace Controller::Abstract {

// True when the data scan announces CW mode; the spectrum data scan has no CW mode.
template <typename DataScan, typename = void> struct HasCWModeSignal : std::false_type {
};
template <typename DataScan>
struct HasCWModeSignal<DataScan, std::void_t<decltype(&DataScan::signalChangedUseCWMode)>> : std::true_type {
};

// True when the traces service saves the whole scan; the spectrum service needs a range, and its page
// overrides both saves.
template <typename Traces, typename = void> struct SavesWholeScan : std::false_type {
};
template <typename Traces>
struct SavesWholeScan<Traces, std::void_t<decltype(std::declval<Traces&>().saveScanToMemory())>>
    : std::true_type {
};

// A traces page bound to one mode: the data scan and traces services of the class's preset and the
// mode's row type. The mode's page names its widgets and dialog filters.
template <typename DataScan, typename Traces, typename Entry, ZData::EDeviceClasses DeviceClass>
class TTracesPgController : public ATracesPgController {
public:
    using ATracesPgController::ATracesPgController;

    void initDependencies() override
    {
        logStep("initDependencies");
        const ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().presetFor(DeviceClass);
        _mode_ds = preset ? qobject_cast<DataScan*>(preset->ds()) : nullptr;
        Z_ASSERT((_mode_ds) != nullptr);
        _mode_traces = preset ? qobject_cast<Traces*>(preset->tr()) : nullptr;
        Z_ASSERT((_mode_traces) != nullptr);
    }

    void initPage() override
    {
        logStep("initPage");
        ATracesPgController::initPage();
    }

protected:
    // The menu button is disabled while CW mode runs; then the base's connections.
    bool loadConnections() override
    {
        if constexpr (HasCWModeSignal<DataScan>::value) {
            if (_mode_ds)
                _connections << QObject::connect(
                    _mode_ds, &DataScan::signalChangedUseCWMode, this,
                    [this](bool cw_mode_enabled) { enableMenuOutsideCWMode(cw_mode_enabled); });
        }
        return ATracesPgController::loadConnections();
    }

    ZData::Abstract::ATracesStore* currentTracesStore() const override
    {
        return _mode_traces ? _mode_traces->getTracesStore() : nullptr;
    }

    Ui::Components::ATracesListEntry* createEntry(int number) override { return new Entry(number); }

    void showTraceIn(Ui::Components::ATracesListEntry* entry, int index) override
    {
        auto* store = _mode_traces ? _mode_traces->getTracesStore() : nullptr;
        if (entry && store)
            static_cast<Entry*>(entry)->setTraceData(store->getTrace(index));
    }

    void loadTraceFile(const QString& path) override
    {
        if (_mode_traces)
            _mode_traces->loadTraceFile(path);
    }

    void saveTraceFile(const QString& path) override
    {
        if constexpr (SavesWholeScan<Traces>::value) {
            if (_mode_traces)
                _mode_traces->saveTraceFile(path);
        }
    }

    void saveScanToMemory() override
    {
        if constexpr (SavesWholeScan<Traces>::value) {
            if (_mode_traces)
                _mode_traces->saveScanToMemory();
        }
    }

    DataScan* _mode_ds = nullptr;
    Traces* _mode_traces = nullptr;
};

} // namespace Controller::Abstract
