#pragma once

#include "core/services/HX/ds/EHXScanChannels.h"
#include "ui/components/TTraceFileFilters.h"

#include <QHash>
#include <QString>
#include <QStringList>

class QFileDialog;

namespace Ui::Components::HX {

// Name filters of the two-port trace dialogs. The translated text lists "All files" first, then the
// S11, S21-only and two-port formats; a save dialog offers only the formats a scan channel can fill.
class HXTraceFileFilters : public TTraceFileFilters<HXTraceFileFilters> {
public:
    // The whole translated filter text, as the load dialogs offer it.
    static QString text();

    // The filters a save dialog offers for the channels, the last one to be selected; empty when the
    // text has fewer entries than the channel's rule picks.
    static QStringList offeredFor(const QStringList& entries, ZData::HX::EHXScanChannels channels);
    // Offers those filters and selects the last one; a dialog whose filters cannot be made keeps its own.
    static bool applyTo(QFileDialog* dialog, const QStringList& entries, ZData::HX::EHXScanChannels channels);

    // Filter entry -> file suffix of the typed entries the text holds, added to the table; entries of an
    // earlier language stay.
    static void addSuffixes(const QStringList& entries, QHash<QString, QString>& suffixes);
};

} // namespace Ui::Components::HX
