#pragma once

class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QString;

namespace Controller::Abstract {

// The rows of a loss chart option page: the loss unit (0 dB, 1 dB per metre) and the cable length, which
// counts only per metre and is editable only then.
class ZLossRows {
public:
    static constexpr int PER_METRE = 1;

    // Rows 0 and 1 of the grid; the widgets go to the grid's owner.
    void build(QGridLayout* grid);

    // Blocked signals while set.
    void show(int loss_type, double cable_length) const;
    void updateControls() const;
    void retranslate(const QString& db_text, const QString& db_per_metre_text) const;

    QComboBox* typeCombo() const { return _type_combo; }
    QDoubleSpinBox* lengthSpinBox() const { return _length_spin; }

private:
    QLabel* _type_label = nullptr;
    QLabel* _length_label = nullptr;
    QComboBox* _type_combo = nullptr;
    QDoubleSpinBox* _length_spin = nullptr;
};

} // namespace Controller::Abstract
