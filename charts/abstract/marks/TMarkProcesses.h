/*
 * Supplies mixin templates that turn a mode's mark process base into the text producer for a mark,
 * one for marks on a frequency point and one for marks on the distance-to-fault chart. Both read
 * the mark's MarkState for its type, point and reference mark, and hand values to the shared
 * _processor, which formats them through markText. updateRefValues stores this mark's offset from
 * the reference mark in the state, and the frequency variant's labelText later shows that offset
 * for a delta mark. When the state, processor or point data is missing, the value and delta texts
 * fall back to markNoDataText and the label text to an empty string.
 */
#pragma once

#include "charts/abstract/marks/ADataMarkProcessor.h"
#include "charts/abstract/marks/AMark.h"
#include "charts/abstract/marks/AMarkSource.h"
#include "charts/abstract/marks/MarkState.h"
#include "core/common/modules/ZMath.h"
#include "core/managers/TranslateRegistry.h"

namespace ZChart::Marks {

// The mark's source holds the point at its frequency index.
inline bool markReadsOwnPoint(const AMark* mark)
{
    const AMarkSource* data = mark ? mark->markSource() : nullptr;
    const MarkState* own = mark ? mark->markState() : nullptr;
    // False when the mark is null, has no state or no source, or the source lacks a point at the
    // state's frequency index. Callers check this before they call scanPointAt.
    return own && data && data->hasPoint(own->getFreqIdx());
}

// Texts of a mark on a frequency point; the label line names the frequency in MHz (a delta mark: its
// signed offset from the reference). BaseT is the mode's process strategy base (an AMarkProcess).
template <class BaseT> class TMarkProcessFreq : public BaseT {
public:
    using BaseT::BaseT;

    void updateRefValues() override
    {
        MarkState* own = this->state();
        const AMark* ref = own ? own->getRefMarkBase() : nullptr;
        // Without a reference, or without this mark's point, the offset stored earlier is kept
        // unchanged.
        if (!ref || !hasOwnPoint())
            return;
        // The offset is this mark's frequency minus the reference's, in MHz. For example, 102.5
        // and 100.0 give 2.5.
        own->setFreqOffset(own->getFreq().mhz() - ref->markState()->getFreq().mhz());
    }

    QString valueText() const override
    {
        if (!hasOwnPoint() || !this->_processor)
            return markNoDataText();
        const MarkState* own = this->state();
        // The index was already checked by hasOwnPoint, so the source holds a point there.
        const ZData::TScanPoint point = this->_target_mark->markSource()->scanPointAt(own->getFreqIdx());
        return this->_processor->markText(own->getType(), this->_processor->markValues(own->getType(), point),
                                          own->getPoint(), false);
    }

    QString deltaText() const override
    {
        if (!hasOwnPoint() || !this->_processor)
            return markNoDataText();
        const MarkState* own = this->state();
        const AMark* ref = own->getRefMarkBase();
        // The reference must hold its own point too; otherwise no delta is shown, rather than one
        // taken against a missing value.
        if (!markReadsOwnPoint(ref))
            return markNoDataText();
        const AMarkSource* ref_data = ref->markSource();
        const ZData::TScanPoint point = this->_target_mark->markSource()->scanPointAt(own->getFreqIdx());
        const ZData::TScanPoint ref_point = ref_data->scanPointAt(ref->markState()->getFreqIdx());
        // The point passed is the difference of the two marks' points, and the true flag has the
        // processor format a relative value.
        return this->_processor->markText(own->getType(),
                                          this->_processor->markDeltaValues(own->getType(), point, ref_point),
                                          own->getPoint() - ref->markState()->getPoint(), true);
    }

    QString labelText() const override
    {
        namespace ZMath = ZCore::UtilityModules::ZMath;
        const MarkState* own = this->state();
        if (!own)
            return QString();
        const int precision = own->getFreqPrecision();
        // A delta mark shows the stored offset as a signed string. Other marks show the absolute
        // frequency, for example QString::number(100.0, 'f', 2) gives "100.00".
        const QString frequency = own->isDelta()
                                      ? ZMath::toSignedString(own->getFreqOffset(), 'f', precision, true)
                                      : QString::number(own->getFreq().mhz(), 'f', precision);
        const QString unit = QLatin1Char(' ') + ZCore::LM::TranslateRegistry::instance().units_mega_hertz;
        const QString line = labelLine(this->_target_mark->getName(), frequency, unit);
        // The label block is the first line, then the mark's value text, then an empty line.
        return QStringLiteral("%1\n%2\n\n").arg(line, this->_target_mark->getValueText());
    }

protected:
    // The first line of the label block.
    virtual QString labelLine(const QString& label, const QString& frequency, const QString& unit) const
    {
        return ADataMarkProcessor::line(label, frequency, unit);
    }

private:
    bool hasOwnPoint() const { return markReadsOwnPoint(this->_target_mark); }
};

// Texts of a mark on the distance-to-fault chart: made from the mark's position, not from values.
template <class BaseT> class TMarkProcessDTF : public BaseT {
public:
    using BaseT::BaseT;

    void updateRefValues() override
    {
        MarkState* own = this->state();
        const AMark* ref = own ? own->getRefMarkBase() : nullptr;
        // Unlike the frequency variant, no point check is made: the DTF offset is updated whenever
        // a reference exists.
        if (ref)
            own->setDTFOffset(own->getDTF() - ref->markState()->getDTF());
    }

    QString valueText() const override
    {
        const MarkState* own = this->state();
        if (!own || !this->_processor)
            return markNoDataText();
        // DTF texts pass no values, only the mark's point, so they never read the source's data.
        return this->_processor->markText(own->getType(), {}, own->getPoint(), false);
    }

    QString deltaText() const override
    {
        const MarkState* own = this->state();
        const AMark* ref = own ? own->getRefMarkBase() : nullptr;
        if (!ref || !this->_processor)
            return markNoDataText();
        return this->_processor->markText(own->getType(), {}, own->getPoint() - ref->markState()->getPoint(),
                                          true);
    }

    QString labelText() const override
    {
        if (!this->_target_mark)
            return QString();
        return QStringLiteral("%1\n%2\n\n")
            .arg(this->_target_mark->getName(), this->_target_mark->getValueText());
    }
};

} // namespace ZChart::Marks
