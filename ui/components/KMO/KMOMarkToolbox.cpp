#include "ui/components/KMO/KMOMarkToolbox.h"

namespace Ui::Components::KMO {

KMOMarkToolbox::KMOMarkToolbox(int number, QWidget* parent) : TMarkToolbox(number, parent)
{
    // The store ends with its service's load, and these connections with it.
    if (TracesStore* store = tracesStore()) {
        connect(store, &TracesStore::signalLoadedTraceHolder, this, &KMOMarkToolbox::slotLoadedTraceHolder);
        connect(store, &TracesStore::signalRemovingTraceHolder, this,
                &KMOMarkToolbox::slotRemovingTraceHolder);
    }
}

KMOMarkToolbox::~KMOMarkToolbox() = default;

void KMOMarkToolbox::slotLoadedTraceHolder(int)
{
    // Not blocked: when the entry removed was the current one, the mark follows the new current entry.
    removeHolderEntries(_comb_select_series);
    _comb_select_series->addItem(KMOMarkToolboxMode::holderText());
}

void KMOMarkToolbox::slotRemovingTraceHolder(int)
{
    const QSignalBlocker blocker(_comb_select_series);
    removeHolderEntries(_comb_select_series);
}

void KMOMarkToolbox::removeHolderEntries(QComboBox* series)
{
    for (int i = series ? series->count() - 1 : 0; i > 0; --i)
        if (series->itemText(i) == KMOMarkToolboxMode::holderText())
            series->removeItem(i);
}

} // namespace Ui::Components::KMO
