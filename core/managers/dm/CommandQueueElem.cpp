/*
 * Builds queue elements and decides whether an element belongs to a given own request.
 */
#include "core/managers/dm/CommandQueueElem.h"

#include "core/managers/dm/EDeviceCommands.h"

#include <utility>

namespace ZData::DM {

CommandQueueElem::CommandQueueElem(const ZData::TCommandHeader& header, Sender sender, bool is_server_command)
    : header(header), _sender(std::move(sender)), _is_server_command(is_server_command)
{
}

CommandQueueElem::~CommandQueueElem() = default;

bool CommandQueueElem::isOwnOrResend(const CommandQueueElem* element, const CommandQueueElem* own)
{
    if (!element)
        return false;
    if (element == own)
        return true;
    // Any resend command matches, e.g. an O_RESEND_PACKET_FROM_DEVICE element counts for every
    // own, while a different ordinary command never does.
    const quint16 cmd = element->header.cmd;
    return cmd == cmdCode(EDeviceCommands::O_RESEND_PACKET_FROM_DEVICE) ||
           cmd == cmdCode(EDeviceCommands::E_RESEND_PACKET_TO_DEVICE);
}

} // namespace ZData::DM
