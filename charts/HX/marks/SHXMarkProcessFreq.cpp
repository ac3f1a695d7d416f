/*
 * Builds a frequency mark's texts from the scan point at its frequency index on the view's current
 * channel. The data mark processor turns that point, or the point and the reference mark's point,
 * into values and text. The file also keeps a delta mark's frequency offset from the reference and
 * lays out the label line with name, frequency and MHz unit. Each text falls back to the no-data
 * text when the mark's or the reference's point is missing.
 */
#include "charts/HX/marks/SHXMarkProcessFreq.h"

#include "charts/HX/HXDataMarkProcessor.h"
#include "charts/HX/ZHXChartView.h"
#include "charts/HX/marks/AHXMarkSource.h"
#include "charts/HX/marks/ZHXMark.h"
#include "charts/HX/marks/ZHXMarkState.h"
#include "core/common/modules/ZMath.h"
#include "core/managers/TranslateRegistry.h"

namespace ZChart::HX::MarkProcess {

namespace ZMath = ZCore::UtilityModules::ZMath;

quint16 SHXMarkProcessFreq::channel() const
{
    return _chart_view ? _chart_view->getScanChannel() : 0;
}

// True only with state, a source and a point at the frequency index on the current channel; the
// text methods check it before reading the source.
bool SHXMarkProcessFreq::hasOwnPoint() const
{
    const ZHXMarkState* own = state();
    const AHXMarkSource* data = _target_mark ? _target_mark->getSource() : nullptr;
    return own && data && data->hasPoint(channel(), own->getFreqIdx());
}

void SHXMarkProcessFreq::updateRefValues()
{
    ZHXMarkState* own = state();
    const ZHXMark* ref = own ? own->getRefMark() : nullptr;
    // With no reference or no own point, the stored offset is kept.
    if (!ref || !hasOwnPoint())
        return;
    // Example: 150 MHz against a 100 MHz reference gives 50.
    own->setFreqOffset(own->getFreq().mhz() - ref->getState()->getFreq().mhz());
}

QString SHXMarkProcessFreq::valueText() const
{
    if (!hasOwnPoint() || !_mark_processor)
        return markNoDataText();
    const ZHXMarkState* own = state();
    const ZData::TScanPoint point = _target_mark->getSource()->scanPointAt(channel(), own->getFreqIdx());
    return _mark_processor->markText(own->getType(), _mark_processor->markValues(own->getType(), point),
                                     own->getPoint(), false);
}

QString SHXMarkProcessFreq::deltaText() const
{
    if (!hasOwnPoint() || !_mark_processor)
        return markNoDataText();
    const ZHXMarkState* own = state();
    const ZHXMark* ref = own->getRefMark();
    const AHXMarkSource* ref_data = ref ? ref->getSource() : nullptr;
    // The reference may read another source (scan or trace), so its point is checked on its own
    // source and the same channel.
    if (!ref_data || !ref_data->hasPoint(channel(), ref->getState()->getFreqIdx()))
        return markNoDataText();
    const ZData::TScanPoint point = _target_mark->getSource()->scanPointAt(channel(), own->getFreqIdx());
    // Both points are read on the view's channel, not on a per-mark channel.
    const ZData::TScanPoint ref_point = ref_data->scanPointAt(channel(), ref->getState()->getFreqIdx());
    return _mark_processor->markText(own->getType(),
                                     _mark_processor->markDeltaValues(own->getType(), point, ref_point),
                                     own->getPoint() - ref->getState()->getPoint(), true);
}

QString SHXMarkProcessFreq::labelText() const
{
    const ZHXMarkState* own = state();
    if (!own)
        return QString();
    const int precision = own->getFreqPrecision();
    // A delta mark shows its stored offset in signed form; other marks show the absolute
    // frequency. Both use the state's precision.
    const QString frequency = own->isDelta()
                                  ? ZMath::toSignedString(own->getFreqOffset(), 'f', precision, true)
                                  : QString::number(own->getFreq().mhz(), 'f', precision);
    const QString unit = QLatin1Char(' ') + ZCore::LM::TranslateRegistry::instance().units_mega_hertz;
    // Name, frequency and unit are joined by ZMath::justify into one line of
    // HXDataMarkProcessor::LINE_WIDTH, filled with spaces.
    const QString line = ZMath::justify(_target_mark->getName(), frequency, unit, QLatin1Char(' '),
                                        HXDataMarkProcessor::LINE_WIDTH);
    return QStringLiteral("%1\n%2\n\n").arg(line, _target_mark->getValueText());
}

} // namespace ZChart::HX::MarkProcess
