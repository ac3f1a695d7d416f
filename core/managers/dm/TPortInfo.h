#pragma once

#include <QString>
#include <cstdint>

namespace ZData::DM {

// One serial port as the system lists it.
struct TPortInfo {
    // Short name ("ttyACM0", "COM3") or, for ports outside the system's listing, a full path.
    QString name;
    QString location;
    bool has_vendor_id = false;
    uint16_t vendor_id = 0;
    bool has_product_id = false;
    uint16_t product_id = 0;
    QString manufacturer;
    // Held open by some program, this one included.
    bool busy = false;

    bool isNull() const { return name.isEmpty(); }
    // Whether the name or location given refers to this port.
    bool matches(const QString& port_name) const
    {
        return !port_name.isEmpty() && (port_name == name || port_name == location);
    }
};

} // namespace ZData::DM
