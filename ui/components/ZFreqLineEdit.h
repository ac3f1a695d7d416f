#pragma once

#include "ui/components/ClampedLineEdit.h"

namespace Ui::Components {

// The frequency field: a clamped line edit whose validator must be a QDoubleValidator.
class ZFreqLineEdit : public ClampedLineEdit {
    Q_OBJECT

public:
    explicit ZFreqLineEdit(QWidget* parent = nullptr);

    const QValidator* getValidator() const override;
};

} // namespace Ui::Components
