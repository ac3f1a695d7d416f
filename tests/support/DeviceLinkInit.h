#pragma once

namespace TqsTest {

// The device link's managers a test can bring up besides the command queue and the message manager,
// which always come up.
namespace LinkPart {
enum : unsigned {
    QueueAndMessages = 0,
    Configurator = 1u << 0, // services repository, configurator, DEFAULT preset loaded
    Serial = 1u << 1,
    Connection = 1u << 2,
    Device = 1u << 3,
    Identification = 1u << 4,
};
} // namespace LinkPart

// Runs the init of each manager asked for, in the application's start-up order; false, with a warning
// naming the manager, when one fails. The transports then announce themselves opened after
// LINK_OPENED_DELAY_MS instead of their production delay.
//
//     QVERIFY(initDeviceLink(LinkPart::Configurator | LinkPart::Serial | LinkPart::Device));
constexpr int LINK_OPENED_DELAY_MS = 10;
bool initDeviceLink(unsigned parts);

// Right after a two-port start-up: the calibration service reads the factory calibration and starts the
// sweep, which a fresh profile leaves without a scan channel. Sweeps both channels, pauses the sweep once
// it runs and waits for an idle queue. Does nothing for another device class.
bool pauseTwoPortSweep(int wait_ms);

} // namespace TqsTest
