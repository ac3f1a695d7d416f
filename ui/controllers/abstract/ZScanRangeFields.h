#pragma once

#include "ui/controllers/abstract/EParseScanRangeOptions.h"
#include "ui/controllers/abstract/ZConnectionList.h"

#include <QString>
#include <QVector>
#include <array>
#include <functional>

class QComboBox;

namespace ZData::DS {
class ARangeSliced;
}

namespace Ui::Components {
class ZDoubleValidator;
class ZFreqLineEdit;
} // namespace Ui::Components

namespace Controller::Abstract {

// The start, stop, centre and span fields of a vector scan page (in MHz, 3 decimals) against the mode's
// range slicer, with the validators they own while the page is loaded, and the page's two combos.
class ZScanRangeFields {
public:
    static constexpr double HZ_PER_MHZ = 1000000.0;
    static constexpr int DECIMALS = 3;

    // Once, from initPage: the commit connections and the arrow-key step of each field.
    void initFields(Ui::Components::ZFreqLineEdit* start, Ui::Components::ZFreqLineEdit* stop,
                    Ui::Components::ZFreqLineEdit* center, Ui::Components::ZFreqLineEdit* span, float step);
    Ui::Components::ZFreqLineEdit* field(EParseScanRangeOptions option) const;
    // Each field's returnPressed to commit with the field's text and option, kept in connections.
    void connectCommits(QObject* context, ZConnectionList& connections,
                        const std::function<void(const QString&, EParseScanRangeOptions)>& commit) const;

    void createValidators();
    void destroyValidators();
    Ui::Components::ZDoubleValidator* validator(EParseScanRangeOptions option) const;

    // Frequency fields to the slicer's limits (the span field to its span limits).
    void updateLimits(const ZData::DS::ARangeSliced* range) const;
    // The slicer's values into the fields; a field with the focus keeps what the user types.
    void refresh(const ZData::DS::ARangeSliced* range) const;
    void setEnabled(bool enabled) const;

    // The text in MHz (any accepted separator; no number reads as 0) to the slicer's setter for the field;
    // the slicer clamps it and announces the new range.
    void apply(ZData::DS::ARangeSliced* range, const QString& source_text,
               EParseScanRangeOptions option) const;

    // 100, 200 .. 1000, text and item data, signals blocked.
    static void fillPointsCombo(QComboBox* combo);
    // One item per bandwidth in Hz with an engineering prefix, signals blocked; selects index when the list
    // is not empty.
    static void fillBandwidthCombo(QComboBox* combo, const QVector<float>& bandwidths, int index);
    // Re-texts the items in the language now loaded.
    static void retextBandwidthCombo(QComboBox* combo, const QVector<float>& bandwidths);

private:
    std::array<Ui::Components::ZFreqLineEdit*, 4> _fields{};
    std::array<Ui::Components::ZDoubleValidator*, 4> _validators{};
};

} // namespace Controller::Abstract
