// Identification replies as one read of the identification run delivers them. Oracle: an accepted
// reply is a frame of the input with a good CRC; the words of a firmware reply make a version that
// prints and reads back the same.
#include "FuzzEnvironment.h"

#include "core/common/TVersion.h"
#include "core/managers/MDeviceMessage.h"
#include "core/managers/dmi/SerialDeviceID.h"

#include <QtEndian>

using ZData::MDeviceMessage;
using ZData::TCommandHeader;
using ZData::DMI::SerialDeviceID;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnvironment::ensure();
    static SerialDeviceID identification(0);
    const QByteArray input = FuzzEnvironment::bytes(data, size);
    const SerialDeviceID::TParsedReply reply = identification.parseReply(input);
    if (!reply.ok)
        return 0;
    const int start = input.indexOf(char(0xAA));
    TCommandHeader header;
    if (start < 0 || !MDeviceMessage::readHeader(input.mid(start), header) || !(header == reply.header) ||
        input.mid(start + TCommandHeader::FRAME_HEAD_SIZE, header.data_len) != reply.data ||
        !MDeviceMessage::checkFrameCrc(
            header, reply.data,
            input.mid(start + TCommandHeader::FRAME_HEAD_SIZE + header.data_len, TCommandHeader::CRC_SIZE)))
        FuzzEnvironment::fail("an accepted reply is not the first frame of the input");
    if (reply.data.size() >= 12) {
        const auto word = [&](int i) { return qFromLittleEndian<quint32>(reply.data.constData() + 4 * i); };
        const ZCore::TVersion version{int(word(0)), int(word(1)), int(word(2))};
        if (!version.isFailed() && ZCore::TVersion(version.toString()) != version)
            FuzzEnvironment::fail("a firmware version does not read back as printed");
    }
    return 0;
}
