#pragma once

#include <QList>
#include <QString>
#include <array>

class QComboBox;
class QGridLayout;
class QLabel;

namespace Ui::Components {
class ClampedLineEdit;
class ZDoubleValidator;
} // namespace Ui::Components

namespace Controller::Abstract {

// The window of a distance-to-fault chart as its option page shows it, in the units of the domain.
struct DTFWindow {
    int domain = 0;
    double start = 0.0;
    double stop = 0.0;
    double center = 0.0;
    double span = 0.0;
    double velocity_factor = 1.0;
    double start_lo = 0.0, start_hi = 0.0;
    double stop_lo = 0.0, stop_hi = 0.0;
    double center_lo = 0.0, center_hi = 0.0;
    double span_lo = 0.0, span_hi = 0.0;
};

// The fields of a distance-to-fault option page: title, the start, stop, center and span rows with their
// unit labels, the domain combo and the velocity factor. Every field keeps one validator for its life; a
// refresh only moves its limits.
class ZDTFFields {
public:
    enum Field { START = 0, STOP, CENTER, SPAN, VF, FIELD_COUNT };

    static constexpr double VF_MIN = 0.1;
    static constexpr double VF_MAX = 1.0;
    static constexpr int DECIMALS = 2;

    // The rows on a new grid layout, widgets owned by the widget the layout is set on.
    QGridLayout* build();

    QLabel* titleLabel() const { return _title_label; }
    QLabel* nameLabel(Field field) const { return _name_labels.at(field); }
    QLabel* domainLabel() const { return _domain_label; }
    // Start, stop, center and span, in row order.
    const QList<QLabel*>& unitLabels() const { return _unit_labels; }
    QComboBox* domainCombo() const { return _domain_combo; }
    Ui::Components::ClampedLineEdit* field(Field field) const { return _fields.at(field); }

    // The window into the combo and fields with their signals blocked; the range fields get its limits.
    void show(const DTFWindow& window) const;
    // The unit of the domain the combo shows, in every unit label.
    void showUnits(const QString& unit) const;
    void retranslate(const QString& time_text, const QString& distance_text) const;

    // The committed text of a field as a number ("," and "'" read as "."); a text that is no number reads
    // as 0 except in the velocity factor, which refuses it (false) and is kept inside VF_MIN..VF_MAX, since
    // distances are divided by it.
    bool committedValue(Field field, double& value) const;

private:
    QLabel* _title_label = nullptr;
    std::array<QLabel*, FIELD_COUNT> _name_labels{};
    QLabel* _domain_label = nullptr;
    QList<QLabel*> _unit_labels;
    QComboBox* _domain_combo = nullptr;
    std::array<Ui::Components::ClampedLineEdit*, FIELD_COUNT> _fields{};
    std::array<Ui::Components::ZDoubleValidator*, FIELD_COUNT> _validators{};
};

} // namespace Controller::Abstract
