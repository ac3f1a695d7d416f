/*
 * Builds the two-port trace store by giving the base store its two names, the key TRACE_HX_DIR,
 * the printed device class and the data folder.
 */
#include "core/services/HX/trm/HXTracesStore.h"

namespace ZData::HX::TrM {

HXTracesStore::HXTracesStore(ZData::EDeviceClasses device_class, const QString& data_dir)
    : ATracesStore({QStringLiteral("HXTracesStore"), QStringLiteral("ZData::HX::TrM::HXTracesStore"),
                    QStringLiteral("TRACE_HX_DIR")},
                   EnumPrinter::toString(device_class), data_dir)
{
}

} // namespace ZData::HX::TrM
