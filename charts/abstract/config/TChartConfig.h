#pragma once

#include "charts/abstract/config/ChartViewConfig.h"
#include "charts/abstract/config/ConfigDTFWindow.h"
#include "core/common/IComponentSettings.h"
#include "core/common/ZAssert.h"

#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

namespace ZChart::Config {

// The record types of a mode's chart configuration.
template <typename BaseT, typename DTFT, typename GridStepT, typename LossT, typename PhaseT, typename SWRT,
          typename SWRCircularT, typename SWRLineT>
struct ConfigRecords {
    using Base = BaseT;
    using DTF = DTFT;
    using GridStep = GridStepT;
    using Loss = LossT;
    using Phase = PhaseT;
    using SWR = SWRT;
    using SWRCircular = SWRCircularT;
    using SWRLine = SWRLineT;
};

// What one chart view of a vector mode shows: the chart type, the axis tick counts and one record per
// chart type with what the user tunes for it. The mode names its chart-type enumeration (with the
// SMITH, POLAR, LIN_MAG, LOG_MAG and SWR values) and its record types (ConfigRecords).
template <typename ChartType, typename Records> class TChartConfig : public ChartViewConfig {
public:
    using Base = typename Records::Base;
    using DTF = typename Records::DTF;
    using GridStep = typename Records::GridStep;
    using Loss = typename Records::Loss;
    using Phase = typename Records::Phase;
    using SWR = typename Records::SWR;
    using SWRCircular = typename Records::SWRCircular;
    using SWRLine = typename Records::SWRLine;

    TChartConfig()
        : _dtf(std::make_unique<DTF>(QStringLiteral("DTF"))),
          _log_mag(std::make_unique<GridStep>(QStringLiteral("LOG_MAG"), 1.0)),
          _lin_mag(std::make_unique<GridStep>(QStringLiteral("LIN_MAG"), 1000.0)),
          _loss(std::make_unique<Loss>(QStringLiteral("LOSS"))),
          _smith(std::make_unique<SWRCircular>(QStringLiteral("SMITH"))),
          _polar(std::make_unique<SWRCircular>(QStringLiteral("POLAR"))),
          _swr(std::make_unique<SWRLine>(QStringLiteral("SWR"))),
          _lin_phase(std::make_unique<Phase>(QStringLiteral("LIN_PHASE"))),
          _imp_abs(std::make_unique<Base>(QStringLiteral("IMP_ABS"))),
          _imp_re(std::make_unique<Base>(QStringLiteral("IMP_RE"))),
          _imp_im(std::make_unique<Base>(QStringLiteral("IMP_IM")))
    {
        _log_mag->setGridStep(20);
        _log_mag->setRefLevel(-40.0);
        _log_mag->setRange(-100.0, 20.0);
        _lin_mag->setGridStep(200);
        _lin_mag->setRefLevel(0.4);
        _lin_mag->setRange(-1.0, 0.2);
        _swr->setRange(1.0, 5.0);
        _lin_phase->setRange(-180.0, 180.0);
    }
    virtual ~TChartConfig() = default;

    DTF* getDTFConfig() const { return _dtf.get(); }
    GridStep* getLogMagConfig() const { return _log_mag.get(); }
    GridStep* getLinMagConfig() const { return _lin_mag.get(); }
    Loss* getLossConfig() const { return _loss.get(); }
    // The record of the PHASE chart type.
    Phase* getPhaseConfig() const { return _lin_phase.get(); }
    Base* getImpAbsConfig() const { return _imp_abs.get(); }
    Base* getImpReConfig() const { return _imp_re.get(); }
    Base* getImpImConfig() const { return _imp_im.get(); }

    // LIN_MAG or LOG_MAG; null with an assertion warning for other types.
    GridStep* getGridStepConfig(quint16 type) const
    {
        if (type == quint16(ChartType::LIN_MAG))
            return _lin_mag.get();
        if (type == quint16(ChartType::LOG_MAG))
            return _log_mag.get();
        Z_ASSERT(false);
        return nullptr;
    }
    // SMITH or POLAR; null with an assertion warning for other types.
    SWRCircular* getSWRCircularConfig(quint16 type) const
    {
        if (type == quint16(ChartType::SMITH))
            return _smith.get();
        if (type == quint16(ChartType::POLAR))
            return _polar.get();
        Z_ASSERT(false);
        return nullptr;
    }
    SWRLine* getSWRLineConfig() const { return _swr.get(); }
    // SMITH, POLAR or SWR; null with an assertion warning for other types.
    SWR* getSWRConfig(quint16 type) const
    {
        if (type == quint16(ChartType::SWR))
            return _swr.get();
        if (type == quint16(ChartType::SMITH) || type == quint16(ChartType::POLAR))
            return getSWRCircularConfig(type);
        Z_ASSERT(false);
        return nullptr;
    }

    ConfigDTFWindow* dtfWindow() const override { return _dtf.get(); }
    bool zoomFactorOf(quint16 type, double& zoom) const override
    {
        if (!isCircular(type))
            return false;
        zoom = getSWRCircularConfig(type)->getZoomFactor();
        return true;
    }
    bool setZoomFactorOf(quint16 type, double zoom) override
    {
        if (!isCircular(type))
            return false;
        getSWRCircularConfig(type)->setZoomFactor(zoom);
        return true;
    }
    bool limitLineOf(quint16 type, double& value) const override
    {
        if (type != quint16(ChartType::SWR) && !isCircular(type))
            return false;
        const SWR* swr = getSWRConfig(type);
        if (!swr->isLimitLineEnabled())
            return false;
        value = swr->getLimitLineValue();
        return true;
    }

protected:
    // The records' settings, inside the group the view has opened, in the order they are written and
    // read; the impedance records are not kept (their range is refitted from the data).
    void saveRecords(ZCore::ZSettings* settings) const
    {
        for (ZCore::IComponentSettings* record : savedRecords())
            record->saveSettings(settings);
    }
    void restoreRecords(ZCore::ZSettings* settings) const
    {
        for (ZCore::IComponentSettings* record : savedRecords())
            record->restoreSettings(settings);
    }

private:
    static bool isCircular(quint16 type)
    {
        return type == quint16(ChartType::SMITH) || type == quint16(ChartType::POLAR);
    }
    std::vector<ZCore::IComponentSettings*> savedRecords() const
    {
        return {_dtf.get(),   _log_mag.get(), _lin_mag.get(), _loss.get(),
                _smith.get(), _polar.get(),   _swr.get(),     _lin_phase.get()};
    }

    // Deleted in reverse order of this list.
    std::unique_ptr<DTF> _dtf;
    std::unique_ptr<GridStep> _log_mag;
    std::unique_ptr<GridStep> _lin_mag;
    std::unique_ptr<Loss> _loss;
    std::unique_ptr<SWRCircular> _smith;
    std::unique_ptr<SWRCircular> _polar;
    std::unique_ptr<SWRLine> _swr;
    std::unique_ptr<Phase> _lin_phase;
    std::unique_ptr<Base> _imp_abs;
    std::unique_ptr<Base> _imp_re;
    std::unique_ptr<Base> _imp_im;
};

} // namespace ZChart::Config
