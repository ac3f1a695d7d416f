/*
 * Builds a DTF mark's value, delta and label texts by handing the mark's chart point, rather than
 * scan values, to the data mark processor. It also keeps a delta mark's DTF offset from the
 * reference mark.
 */
#include "charts/HX/marks/SHXMarkProcessDTF.h"

#include "charts/HX/HXDataMarkProcessor.h"
#include "charts/HX/marks/ZHXMark.h"
#include "charts/HX/marks/ZHXMarkState.h"

namespace ZChart::HX::MarkProcess {

void SHXMarkProcessDTF::updateRefValues()
{
    ZHXMarkState* own = state();
    const ZHXMark* ref = own ? own->getRefMark() : nullptr;
    if (ref)
        own->setDTFOffset(own->getDTF() - ref->getState()->getDTF());
}

QString SHXMarkProcessDTF::valueText() const
{
    const ZHXMarkState* own = state();
    if (!own || !_mark_processor)
        return markNoDataText();
    return _mark_processor->markText(own->getType(), {}, own->getPoint(), false);
}

QString SHXMarkProcessDTF::deltaText() const
{
    const ZHXMarkState* own = state();
    const ZHXMark* ref = own ? own->getRefMark() : nullptr;
    if (!ref || !_mark_processor)
        return markNoDataText();
    // The delta text formats the difference of the two chart points, flagged as a delta.
    return _mark_processor->markText(own->getType(), {}, own->getPoint() - ref->getState()->getPoint(), true);
}

QString SHXMarkProcessDTF::labelText() const
{
    if (!_target_mark)
        return QString();
    // Name line, then value text, then a blank line.
    return QStringLiteral("%1\n%2\n\n").arg(_target_mark->getName(), _target_mark->getValueText());
}

} // namespace ZChart::HX::MarkProcess
