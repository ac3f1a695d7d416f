/*
 * Binds four frequency line edits (start, stop, centre, span) to a range object and converts
 * between their MHz text and frequency values. initFields stores the edits. createValidators gives
 * each edit that is present its own validator. updateLimits sets those validators' bounds from the
 * range, refresh writes the range's values into the edits, and apply parses a committed text
 * through the field's validator and passes it to the matching range setter. Null edits are skipped
 * throughout. The static helpers fill the points and bandwidth combos with signals blocked.
 */
#include "ui/controllers/abstract/ZScanRangeFields.h"

#include "core/common/TFrequency.h"
#include "core/common/modules/ZMath.h"
#include "core/managers/TranslateRegistry.h"
#include "core/services/abstract/ds/ARangeSliced.h"
#include "ui/components/ZDoubleValidator.h"
#include "ui/components/ZFreqLineEdit.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace Controller::Abstract {

namespace {

// The option's numeric value is the array index. initFields stores start, stop, centre and span at
// 0..3, so START through SPAN must have those values in that order.
size_t slot(EParseScanRangeOptions option)
{
    return size_t(option);
}

bool isRangeField(EParseScanRangeOptions option)
{
    // Any option outside START..SPAN makes field and validator return null instead of indexing
    // past the four-element arrays.
    return option >= EParseScanRangeOptions::START && option <= EParseScanRangeOptions::SPAN;
}

QString bandwidthText(float bandwidth)
{
    return ZCore::UtilityModules::ZMath::formatWithPrefix(
        double(bandwidth), ZCore::LM::TranslateRegistry::instance().units_hertz);
}

} // namespace

void ZScanRangeFields::initFields(Ui::Components::ZFreqLineEdit* start, Ui::Components::ZFreqLineEdit* stop,
                                  Ui::Components::ZFreqLineEdit* center, Ui::Components::ZFreqLineEdit* span,
                                  float step)
{
    // A null edit is kept as null, and every loop below skips it.
    _fields = {start, stop, center, span};
    for (Ui::Components::ZFreqLineEdit* edit : _fields) {
        if (!edit)
            continue;
        edit->initConnections();
        edit->setStep(step);
    }
}

Ui::Components::ZFreqLineEdit* ZScanRangeFields::field(EParseScanRangeOptions option) const
{
    return isRangeField(option) ? _fields[slot(option)] : nullptr;
}

void ZScanRangeFields::connectCommits(
    QObject* context, ZConnectionList& connections,
    const std::function<void(const QString&, EParseScanRangeOptions)>& commit) const
{
    for (size_t i = 0; i < _fields.size(); ++i) {
        Ui::Components::ZFreqLineEdit* edit = _fields[i];
        if (!edit)
            continue;
        // The index is turned back into its option, so the callback learns which field was
        // committed.
        const auto option = EParseScanRangeOptions(i);
        // The lambda copies edit, option and commit. The connection dies with context, and its
        // handle goes into connections so the caller can drop it later.
        connections << QObject::connect(edit, &QLineEdit::returnPressed, context,
                                        [edit, option, commit] { commit(edit->text(), option); });
    }
}

Ui::Components::ZDoubleValidator* ZScanRangeFields::validator(EParseScanRangeOptions option) const
{
    return isRangeField(option) ? _validators[slot(option)] : nullptr;
}

void ZScanRangeFields::createValidators()
{
    // The old validators are dropped first, so calling this twice never leaves two validators on
    // one field.
    destroyValidators();
    for (size_t i = 0; i < _fields.size(); ++i) {
        if (!_fields[i])
            continue;
        // The field is the validator's parent. Its limits are set later by updateLimits.
        _validators[i] = new Ui::Components::ZDoubleValidator(0, 0, DECIMALS, _fields[i]);
        _fields[i]->setValidator(_validators[i]);
    }
}

void ZScanRangeFields::destroyValidators()
{
    for (size_t i = 0; i < _fields.size(); ++i) {
        // The validator is detached before it is deleted, so the field never keeps a pointer to a
        // deleted object.
        if (_fields[i])
            _fields[i]->setValidator(nullptr);
        // Deleting a null pointer does nothing, so slots without a field pass through harmlessly.
        delete _validators[i];
        _validators[i] = nullptr;
    }
}

void ZScanRangeFields::updateLimits(const ZData::DS::ARangeSliced* range) const
{
    // Without a range the validators keep whatever limits they had.
    if (!range)
        return;
    ZCore::TFrequency min, max;
    range->getRangeLimits(min, max);
    // Start, stop and centre share the range limits, while span gets the span limits. min and max
    // serve as out-parameters for both calls.
    for (EParseScanRangeOptions option :
         {EParseScanRangeOptions::START, EParseScanRangeOptions::STOP, EParseScanRangeOptions::CENTER})
        if (Ui::Components::ZDoubleValidator* v = validator(option))
            v->setLimits(min.mhz(), max.mhz());
    range->getSpanLimits(min, max);
    if (Ui::Components::ZDoubleValidator* v = validator(EParseScanRangeOptions::SPAN))
        v->setLimits(min.mhz(), max.mhz());
}

void ZScanRangeFields::refresh(const ZData::DS::ARangeSliced* range) const
{
    if (!range)
        return;
    // This order must match _fields: start, stop, centre, span.
    const double values[] = {range->getStartFreq().mhz(), range->getStopFreq().mhz(),
                             range->getCenterFreq().mhz(), range->getSpan().mhz()};
    for (size_t i = 0; i < _fields.size(); ++i)
        if (_fields[i])
            _fields[i]->setValue(values[i], DECIMALS);
}

void ZScanRangeFields::setEnabled(bool enabled) const
{
    for (Ui::Components::ZFreqLineEdit* edit : _fields)
        if (edit)
            edit->setEnabled(enabled);
}

void ZScanRangeFields::apply(ZData::DS::ARangeSliced* range, const QString& source_text,
                             EParseScanRangeOptions option) const
{
    // Each early return leaves the range untouched.
    if (!range || !isRangeField(option))
        return;
    const Ui::Components::ZDoubleValidator* v = validator(option);
    // An unreadable text is no frequency: read as 0 it would move the range to the bottom limit.
    const std::optional<double> mhz = v ? v->parse(source_text) : std::nullopt;
    if (!mhz)
        return;
    // The MHz value is multiplied by 1,000,000. For example, the text 2400.5 gives 2,400,500,000.
    const ZCore::TFrequency frequency(*mhz * HZ_PER_MHZ);
    switch (option) {
    case EParseScanRangeOptions::START:
        range->setStart(frequency, true);
        break;
    case EParseScanRangeOptions::STOP:
        range->setStop(frequency, true);
        break;
    case EParseScanRangeOptions::CENTER:
        range->setCenter(frequency, true);
        break;
    case EParseScanRangeOptions::SPAN:
        range->setSpan(frequency, true);
        break;
    // isRangeField has already rejected every other option, so this branch never acts.
    default:
        break;
    }
}

void ZScanRangeFields::fillPointsCombo(QComboBox* combo)
{
    if (!combo)
        return;
    const QSignalBlocker blocker(combo);
    combo->clear();
    // Ten items, 100 through 1000 in steps of 100. Each item carries its own count as data.
    for (int points = 100; points <= 1000; points += 100)
        combo->addItem(QString::number(points), points);
}

void ZScanRangeFields::fillBandwidthCombo(QComboBox* combo, const QVector<float>& bandwidths, int index)
{
    if (!combo)
        return;
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (int i = 0; i < bandwidths.size(); ++i)
        combo->addItem(bandwidthText(bandwidths.at(i)), i);
    // An empty list leaves the combo with no selection. Otherwise index is used as given.
    if (!bandwidths.isEmpty())
        combo->setCurrentIndex(index);
}

void ZScanRangeFields::retextBandwidthCombo(QComboBox* combo, const QVector<float>& bandwidths)
{
    if (!combo)
        return;
    // Only items that exist in both the list and the combo are re-texted, so a length mismatch
    // never writes past the combo's items.
    for (int i = 0; i < bandwidths.size() && i < combo->count(); ++i)
        combo->setItemText(i, bandwidthText(bandwidths.at(i)));
}

} // namespace Controller::Abstract
