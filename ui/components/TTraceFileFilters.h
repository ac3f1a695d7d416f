#pragma once

#include "core/common/modules/ZMath.h"

#include <QFileDialog>
#include <QString>
#include <QStringList>

namespace Ui::Components {

// Name filters of a mode's trace dialogs. The translated text (Filters::text()) lists "All files" first,
// then the mode's typed formats; a text with too few entries leaves a dialog's filters as they were.
template <typename Filters> class TTraceFileFilters {
public:
    // The first typed format follows "All files".
    static constexpr int FIRST_TYPED = 1;

    // The entries of the text; empty when it holds no filter.
    static QStringList entries() { return ZCore::UtilityModules::ZMath::splitFilters(Filters::text()); }

    // The first typed format alone, selected; false when the text holds no such entry.
    static bool applySave(QFileDialog* dialog)
    {
        const QStringList filters = entries();
        if (!dialog || filters.size() <= FIRST_TYPED)
            return false;
        dialog->setNameFilter(filters.at(FIRST_TYPED));
        dialog->selectNameFilter(filters.at(FIRST_TYPED));
        return true;
    }

    // Every filter, the first typed format selected; false when the text holds no such entry.
    static bool applyLoad(QFileDialog* dialog)
    {
        const QStringList filters = entries();
        if (!dialog || filters.size() <= FIRST_TYPED)
            return false;
        dialog->setNameFilter(Filters::text());
        dialog->selectNameFilter(filters.at(FIRST_TYPED));
        return true;
    }
};

} // namespace Ui::Components
