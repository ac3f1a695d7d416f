#pragma once

#include "core/managers/dm/TCommandHeader.h"

#include <QByteArray>
#include <QMetaType>

namespace ZData {

// A reply as the services get it: the header and the payload without the CRC.
struct TDeviceReply {
    TCommandHeader header;
    QByteArray data;
};

} // namespace ZData

// Travels by value through queued connections.
Q_DECLARE_METATYPE(ZData::TDeviceReply)
