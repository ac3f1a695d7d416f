/*
 * Builds a spectrum mark's texts through the view's data mark processor. Each text falls back to
 * the shared no-data text unless a processor exists and the mark reads its own point. A delta text
 * also needs its reference mark to read its own point.
 */
#include "charts/KMO/marks/SKMOMarkProcessFreq.h"

#include "charts/KMO/KMODataMarkProcessor.h"
#include "core/common/modules/ZMath.h"

namespace ZChart::KMO::MarkProcess {

using Marks::markReadsOwnPoint;

QString SKMOMarkProcessFreq::valueText() const
{
    if (!markReadsOwnPoint(_target_mark) || !_mark_processor)
        return Marks::markNoDataText();
    // Passes the mark's chart point with the flag false; deltaText passes a difference of points
    // with the flag true.
    return _mark_processor->markText(_target_mark->getPoint(), false, _target_mark->getType());
}

QString SKMOMarkProcessFreq::deltaText() const
{
    // A null mark has no reference; the checks below then return the no-data text.
    const Marks::AMark* ref = _target_mark ? _target_mark->markState()->getRefMarkBase() : nullptr;
    if (!markReadsOwnPoint(_target_mark) || !markReadsOwnPoint(ref) || !_mark_processor)
        return Marks::markNoDataText();
    // The delta is the difference of the two points. A mark at (100, -40) with its reference at
    // (90, -30) sends (10, -10) to the processor.
    return _mark_processor->markText(_target_mark->getPoint() - ref->getPoint(), true,
                                     _target_mark->getType());
}

QString SKMOMarkProcessFreq::labelLine(const QString& label, const QString& frequency,
                                       const QString& unit) const
{
    return ZCore::UtilityModules::ZMath::justify(label, frequency, unit, QLatin1Char(' '), LINE_WIDTH);
}

} // namespace ZChart::KMO::MarkProcess
