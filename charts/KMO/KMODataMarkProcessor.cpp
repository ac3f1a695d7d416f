/*
 * Produces the value text of a spectrum mark. initFactoryMethods registers one level formatter for
 * all three mark types, and markText looks up the type, falling back to the no-data text. The
 * level line pairs a title chosen by the generator mode with the signed value and a unit chosen by
 * levelsInDecibel, justified to LINE_WIDTH.
 */
#include "charts/KMO/KMODataMarkProcessor.h"

#include "charts/KMO/EKMOChartType.h"
#include "charts/KMO/EKMOMarkType.h"
#include "charts/KMO/IKMOChartHost.h"
#include "charts/abstract/marks/ADataMarkProcessor.h"
#include "core/common/ZAssert.h"
#include "core/common/modules/ZMath.h"
#include "core/managers/TranslateRegistry.h"

namespace ZChart::KMO {

KMODataMarkProcessor::KMODataMarkProcessor(IKMOChartHost* chart_view) : _chart_view(chart_view)
{
    Z_ASSERT((_chart_view) != nullptr);
}

KMODataMarkProcessor::~KMODataMarkProcessor() = default;

void KMODataMarkProcessor::initFactoryMethods()
{
    // Clearing before filling means repeated calls leave exactly the three entries.
    _texts.clear();
    // The lambda captures this, so the formatters must not outlive the processor.
    const auto level = [this](const QPointF& point, bool is_delta) { return textLevel(point, is_delta); };
    for (const EKMOMarkType type : {EKMOMarkType::TRACE, EKMOMarkType::MIN_VALUE, EKMOMarkType::MAX_VALUE})
        _texts.insert(quint16(type), level);
}

QString KMODataMarkProcessor::markText(const QPointF& point, bool is_delta, quint16 mark_type) const
{
    const auto entry = _texts.constFind(mark_type);
    return entry == _texts.constEnd() ? Marks::markNoDataText() : (*entry)(point, is_delta);
}

QString KMODataMarkProcessor::textLevel(const QPointF& point, bool is_delta) const
{
    // The text is shown only for the spectrum chart type, and only when a view is present.
    if (!_chart_view || _chart_view->getChartType() != quint16(EKMOChartType::SPECTRUM))
        return Marks::markNoDataText();
    const auto& texts = ZCore::LM::TranslateRegistry::instance();
    const std::optional<quint8> generator_mode = _chart_view->getGeneratorMode();
    Z_ASSERT((generator_mode.has_value()) == true);
    // An empty mode compares unequal to 2, so it gets the log magnitude title.
    const QString title =
        generator_mode == TRACKING_GENERATOR_MODE ? texts.axis_title_s21 : texts.axis_title_log_magnitude;
    const QString value = ZCore::UtilityModules::ZMath::toSignedString(point.y(), 'f', 2, is_delta);
    // The title and unit are chosen separately: a tracking generator without a calibration gives
    // the S21 title with a dBm unit.
    const QString unit = QLatin1Char(' ') + (_chart_view->levelsInDecibel() ? texts.units_decibel
                                                                            : texts.units_decibel_milli_watt);
    return ZCore::UtilityModules::ZMath::justify(title, value, unit, QLatin1Char(' '), LINE_WIDTH);
}

} // namespace ZChart::KMO
