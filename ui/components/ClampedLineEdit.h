#pragma once

#include "core/common/ITaggable.h"

#include <QLineEdit>

namespace Ui::Components {

// The shared numeric line edit of the scan, generator and marker pages.
class ClampedLineEdit : public QLineEdit, public ZCore::ITaggable {
    Q_OBJECT

public:
    explicit ClampedLineEdit(QWidget* parent = nullptr);

    QString tag() const override;
};

} // namespace Ui::Components
