/*
 * Turns each port that QSerialPortInfo lists into a TPortInfo record. It copies the names, the USB
 * vendor and product identifiers with their presence flags, the manufacturer and a busy flag.
 */
#include "core/managers/dm/SystemPortEnumerator.h"

#include <QSerialPortInfo>

namespace ZData::DM {

QList<TPortInfo> SystemPortEnumerator::availablePorts() const
{
    QList<TPortInfo> ports;
    const QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : infos) {
        // A null entry has no name; skipping it keeps every returned record non-null.
        if (info.isNull())
            continue;
        TPortInfo port;
        port.name = info.portName();
        port.location = info.systemLocation();
        port.has_vendor_id = info.hasVendorIdentifier();
        // Copied even when absent; has_vendor_id tells whether the number means anything, and
        // likewise for the product identifier.
        port.vendor_id = info.vendorIdentifier();
        port.has_product_id = info.hasProductIdentifier();
        port.product_id = info.productIdentifier();
        port.manufacturer = info.manufacturer();
        // Deprecated for its cost (it probes the port), but still the one portable busy test.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        port.busy = info.isBusy();
        QT_WARNING_POP
        ports.append(port);
    }
    return ports;
}

} // namespace ZData::DM
