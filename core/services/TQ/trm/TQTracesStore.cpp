/*
 * Passes the store's tags, the TRACE_TQ_DIR key, the device class printed as text and the data
 * folder to the base store.
 */
#include "core/services/TQ/trm/TQTracesStore.h"

namespace ZData::TQ::TrM {

TQTracesStore::TQTracesStore(ZData::EDeviceClasses device_class, const QString& data_dir)
    : ATracesStore({QStringLiteral("TQTracesStore"), QStringLiteral("ZData::TQ::TrM::TQTracesStore"),
                    QStringLiteral("TRACE_TQ_DIR")},
                   EnumPrinter::toString(device_class), data_dir)
{
}

} // namespace ZData::TQ::TrM
