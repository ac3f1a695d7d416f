#pragma once

// What the tests of a device session with the maker's server share: the link's managers, their short
// test timings, and per test a server stub and a stand-in port list that end with the session.
#include "core/managers/MConnection.h"
#include "core/managers/MDevice.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/dm/TcpLink.h"
#include "core/managers/dmi/MDeviceID.h"

#include "support/PortListStub.h"
#include "support/ServerStub.h"

#include <memory>

namespace TqsTest::UpdateSession {

// The transport a session runs on.
enum class Link { Serial, Tcp };

inline ZData::MDevice& device()
{
    return ZData::MDevice::instance();
}

inline ZData::DM::SerialPort& port()
{
    return ZData::DM::SerialPort::instance();
}

inline ZData::DM::TcpLink& link()
{
    return ZData::DM::TcpLink::instance();
}

inline ZData::MConnection& connection()
{
    return ZData::MConnection::instance();
}

inline ZData::MDeviceID& scanner()
{
    return ZData::MDeviceID::instance();
}

// Short delays for the silent update, the port scan and the server client's retries; the client speaks
// plain HTTP to the stub. Call once, after the device link is initialised.
[[nodiscard]] bool initServerTimings();

// Per test: a listening server stub named as the server host, and the stand-in port list.
class Fixture {
public:
    [[nodiscard]] bool begin(const HttpAnswer& default_answer);
    // Closes both links, stops reconnection and the port scan, and drops the stub and the port list.
    void end();

    ServerStub& stub() { return *_stub; }
    PortListStub& ports() { return *_ports; }
    bool hasStub() const { return _stub != nullptr; }

private:
    std::unique_ptr<ServerStub> _stub;
    PortListStub* _ports = nullptr;
};

} // namespace TqsTest::UpdateSession
