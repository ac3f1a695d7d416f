// Trace files: the first byte picks the reader ("s1p", "s21p" or "s2p"), the rest is the file. Oracle:
// an accepted trace counts the points it holds, all of finite value; one with points, written back and
// read again, has the same points (values to the six decimals of the file).
#include "FuzzEnvironment.h"
#include "FuzzTracePoints.h"

#include "core/services/HX/trm/formats/HXTracesFormatStratS11Text.h"
#include "core/services/HX/trm/formats/HXTracesFormatStratS21Text.h"

#include <QBuffer>
#include <cmath>

using namespace ZData::HX::TrM;

namespace {

std::unique_ptr<HXTraceData> readFrom(IHXTracesFormatStrat& strat, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return strat.read(&buffer);
}

void checkChannel(const QVector<ZData::TScanPoint>& points)
{
    for (const ZData::TScanPoint& point : points) {
        if (!std::isfinite(point.value.real()) || !std::isfinite(point.value.imag()))
            FuzzEnvironment::fail("an accepted trace holds a value that is not finite");
    }
}

// Frequencies are written as integers but read as doubles: beyond 2^53 Hz they cannot come back exactly.
bool exactFrequencies(const QVector<ZData::TScanPoint>& points)
{
    for (const ZData::TScanPoint& point : points) {
        if (point.frequency > (quint64(1) << 53))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnvironment::ensure();
    if (size < 1)
        return 0;
    Formats::HXTracesFormatStratS11Text s11(1);
    Formats::HXTracesFormatStratS11Text s21_only(2);
    Formats::HXTracesFormatStratS21Text both;
    IHXTracesFormatStrat* strats[] = {&s11, &s21_only, &both};
    IHXTracesFormatStrat& strat = *strats[data[0] % 3];
    const quint16 channel = data[0] % 3 == 1 ? 2 : 1;

    const std::unique_ptr<HXTraceData> first = readFrom(strat, FuzzEnvironment::bytes(data + 1, size - 1));
    if (!first)
        return 0;
    for (quint16 c = 1; c <= first->getChannelCount(); ++c)
        checkChannel(first->getChannelData(c));
    const QVector<ZData::TScanPoint> points = first->getChannelData(channel);
    if (first->getPoints() != quint32(points.size()))
        FuzzEnvironment::fail("an accepted trace does not count the points it holds");
    if (points.isEmpty() || !exactFrequencies(points))
        return 0;

    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    if (!strat.write(*first, &out))
        return 0;
    out.close();
    const std::unique_ptr<HXTraceData> second = readFrom(strat, written);
    if (!second || !FuzzTracePoints::samePoints(points, second->getChannelData(channel)))
        FuzzEnvironment::fail("a written trace reads back differently");
    return 0;
}
