/*
 * Tracks how many views show S11 and how many show S21, checks their sum against the allowed
 * number of views, and after each change emits the scan channel that covers all of them.
 * increaseMaxUsers has to run before a view's increaseChannelUsage, or the assertion in checkUsage
 * fails.
 */
#include "core/services/HX/ds/HXScanChannelCounter.h"

#include "core/common/ZAssert.h"

#include <QDebug>

namespace ZData::HX::DS {

HXScanChannelCounter::HXScanChannelCounter()
{
    // Both entries exist from the start, so value() and totalUsage see 0 rather than missing keys;
    // BOTH is never a key.
    _users.insert(EHXScanChannels::S11, 0);
    _users.insert(EHXScanChannels::S21, 0);
}

QString HXScanChannelCounter::tag() const
{
    return QStringLiteral("HXScanChannelCounter");
}

void HXScanChannelCounter::increaseMaxUsers()
{
    ++_max_users;
}

void HXScanChannelCounter::decreaseMaxUsers()
{
    if (_max_users > 0)
        --_max_users;
}

void HXScanChannelCounter::increaseChannelUsage(EHXScanChannels channel)
{
    changeChannelUsage(channel, 1);
}

void HXScanChannelCounter::decreaseChannelUsage(EHXScanChannels channel)
{
    changeChannelUsage(channel, -1);
}

quint32 HXScanChannelCounter::totalUsage() const
{
    quint32 total = 0;
    for (const qint16 users : _users)
        total += static_cast<quint16>(users);
    return total;
}

void HXScanChannelCounter::changeChannelUsage(EHXScanChannels channel, qint16 delta)
{
    // Codes above 2 are ignored with no warning, no check and no signal.
    if (static_cast<quint16>(channel) > static_cast<quint16>(EHXScanChannels::S21))
        return;
    // BOTH (0) maps to the S11 entry, so increaseChannelUsage(BOTH) counts one S11 user.
    const EHXScanChannels entry =
        channel == EHXScanChannels::S21 ? EHXScanChannels::S21 : EHXScanChannels::S11;
    qint16& users = _users[entry];
    // An unpaired decrease would count as 65535 users of the channel.
    if (delta < 0 && users == 0) {
        qWarning().noquote().nospace()
            << tag() << " "
            << ">> channel has no users to remove: " << EnumPrinter::toString(entry);
    } else {
        users = static_cast<qint16>(users + delta);
    }
    // Runs after a refused decrease too, so the unchanged target is announced again.
    checkUsage();
    evaluateTargetChannel();
}

void HXScanChannelCounter::checkUsage() const
{
    const quint32 total_usage = totalUsage();
    // Example: with max users 2, S11 at 1 and S21 at 2 total 3 and trip the assertion; the change
    // itself has already been kept.
    Z_ASSERT(total_usage <= _max_users);
}

void HXScanChannelCounter::evaluateTargetChannel()
{
    // With no users left nothing is emitted, and the previous target is not withdrawn.
    if (totalUsage() == 0)
        return;
    const bool s11_used = _users.value(EHXScanChannels::S11) != 0;
    const bool s21_used = _users.value(EHXScanChannels::S21) != 0;
    // S21 is the default because, with a total above 0 and S11 unused, only S21 can be in use.
    // Example: S11 2 and S21 1 give BOTH; S11 0 and S21 3 give S21.
    EHXScanChannels target = EHXScanChannels::S21;
    if (s11_used && s21_used)
        target = EHXScanChannels::BOTH;
    else if (s11_used)
        target = EHXScanChannels::S11;
    emit signalChangedTargetChannel(target);
}

} // namespace ZData::HX::DS
