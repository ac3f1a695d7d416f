/*
 * Picks, from the split translated filter text, the entries a two-port trace dialog offers, and
 * maps them to file suffixes. TYPED_ENTRIES fixes which channel each typed entry from FIRST_TYPED
 * on belongs to, in the text's order.
 */
#include "ui/components/HX/HXTraceFileFilters.h"

#include "core/services/HX/trm/HXTracesFormatter.h"

#include <QFileDialog>
#include <array>

namespace Ui::Components::HX {

namespace {

using ZData::HX::EHXScanChannels;

// The typed entries follow "All files" in this order.
const std::array<EHXScanChannels, 3> TYPED_ENTRIES = {EHXScanChannels::S11, EHXScanChannels::S21,
                                                      EHXScanChannels::BOTH};

} // namespace

QString HXTraceFileFilters::text()
{
    return qtTrId("wb_pgtrace_trace_hx_file_filters");
}

QStringList HXTraceFileFilters::offeredFor(const QStringList& entries, EHXScanChannels channels)
{
    switch (channels) {
    // BOTH needs all three typed entries present, then returns every entry from FIRST_TYPED on.
    case EHXScanChannels::BOTH:
        // Every typed entry, the two-port format last.
        if (entries.size() < FIRST_TYPED + int(TYPED_ENTRIES.size()))
            return {};
        return entries.mid(FIRST_TYPED);
    case EHXScanChannels::S11:
    case EHXScanChannels::S21: {
        // S11 takes the first typed entry and S21 the next, each alone, so that single filter is
        // also the one selected.
        const int entry = channels == EHXScanChannels::S11 ? FIRST_TYPED : FIRST_TYPED + 1;
        if (entries.size() <= entry)
            return {};
        return {entries.at(entry)};
    }
    }
    return {};
}

bool HXTraceFileFilters::applyTo(QFileDialog* dialog, const QStringList& entries, EHXScanChannels channels)
{
    const QStringList offered = offeredFor(entries, channels);
    if (dialog == nullptr || offered.isEmpty())
        return false;
    dialog->setNameFilter(offered.join(QStringLiteral(";;")));
    dialog->selectNameFilter(offered.last());
    return true;
}

void HXTraceFileFilters::addSuffixes(const QStringList& entries, QHash<QString, QString>& suffixes)
{
    // The loop stops after the third typed entry or at the end of the list, whichever comes first;
    // insert replaces a key already in the table.
    for (int i = 0; i < int(TYPED_ENTRIES.size()) && FIRST_TYPED + i < entries.size(); ++i)
        suffixes.insert(entries.at(FIRST_TYPED + i),
                        ZData::HX::TrM::HXTracesFormatter::channelSuffix(TYPED_ENTRIES.at(size_t(i))));
}

} // namespace Ui::Components::HX
