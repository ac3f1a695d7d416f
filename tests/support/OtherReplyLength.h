#pragma once

#include "EmuFault.h"
#include "EmuFrame.h"

#include "core/services/abstract/TScanPoint.h"

#include <QList>
#include <QString>
#include <QVector>
#include <complex>
#include <functional>
#include <limits>

namespace TqsTest {

// A vector sweep whose instrument answers every slice with another count than asked.

// What the scan logs for each such reply.
inline QString otherSliceLengthText()
{
    return QStringLiteral("failed expression: last_slice.length() == slice_length");
}

// Faults that make every reply of cmd, asked for `asked` points of point_bytes each, claim and hold count
// points: fewer are cut off at the end, more are added as values that are no numbers.
inline QList<EmuFault> repliesOfCount(quint16 cmd, int asked, int count, int point_bytes)
{
    constexpr int head_bytes = 8;
    QList<EmuFault> faults{EmuFault::absurdCount(quint32(count))};
    if (count < asked) {
        faults << EmuFault::shortPayload(head_bytes + count * point_bytes);
    } else {
        QByteArray extra;
        for (int i = 0; i < (count - asked) * point_bytes / 4; ++i)
            EmuCodec::appendF32(extra, std::numeric_limits<float>::quiet_NaN());
        faults << EmuFault::append(extra);
    }
    for (EmuFault& fault : faults)
        fault.forCommand(cmd).repeat(-1);
    return faults;
}

// The first point of a sweep asked in slices of `asked` points whose replies held `held` points each that
// is not what it should be, in words: the points held take fresh(frequency), the others keep the point of
// before. Empty when every point is so.
inline QString unexpectedPoint(const QVector<ZData::TScanPoint>& points,
                               const QVector<ZData::TScanPoint>& before, int asked, int held,
                               const std::function<std::complex<float>(quint64 hz)>& fresh)
{
    if (points.size() != before.size())
        return QStringLiteral("%1 points, %2 before").arg(points.size()).arg(before.size());
    for (int i = 0; i < points.size(); ++i) {
        const bool answered = i % asked < held;
        const std::complex<float> want = answered ? fresh(before.at(i).frequency) : before.at(i).value;
        if (points.at(i).frequency != before.at(i).frequency || points.at(i).value != want)
            return QStringLiteral("point %1 (%2) at %3 Hz is (%4, %5), expected (%6, %7) at %8 Hz")
                .arg(i)
                .arg(answered ? "answered" : "not answered")
                .arg(points.at(i).frequency)
                .arg(double(points.at(i).value.real()))
                .arg(double(points.at(i).value.imag()))
                .arg(double(want.real()))
                .arg(double(want.imag()))
                .arg(before.at(i).frequency);
    }
    return {};
}

} // namespace TqsTest
