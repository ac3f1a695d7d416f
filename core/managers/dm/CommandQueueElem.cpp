#include "core/managers/dm/CommandQueueElem.h"

#include <utility>

namespace ZData::DM {

CommandQueueElem::CommandQueueElem(const ZData::TCommandHeader& header, Sender sender, bool is_server_command)
    : header(header), _sender(std::move(sender)), _is_server_command(is_server_command)
{
}

CommandQueueElem::~CommandQueueElem() = default;

} // namespace ZData::DM
