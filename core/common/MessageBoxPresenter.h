#pragma once

#include "core/common/IBoxPresenter.h"

namespace ZCore {

// The production presenter: a QMessageBox, modal or deleted when it finishes.
class MessageBoxPresenter : public IBoxPresenter {
public:
    QMessageBox::StandardButton present(const Box& box) override;
};

} // namespace ZCore
