/*
 * Trace state shared by all modes. setStart and setStop keep the span equal to stop minus start. A
 * file is bound only if it exists. Display names join a base text with the mode's channel text.
 */
#include "core/services/abstract/trm/ATraceData.h"

#include "core/common/ZAssert.h"
#include "core/common/modules/Path.h"
#include "core/common/modules/UI.h"

namespace ZData::Abstract {

namespace {
const QString FMT_DISPLAY_NAME = QStringLiteral("%1 [ %2 ]");
const QString MEMORY_PREFIX = QStringLiteral("mem_");
} // namespace

// The span is the difference in Hz; for example, a start of 1 MHz and a stop of 3 MHz give a span
// of 2 MHz.
ATraceData::ATraceData(ZCore::TFrequency start, ZCore::TFrequency stop, quint32 points)
    : _start(start), _stop(stop), _span(stop.hz() - start.hz()), _points(points)
{
}

void ATraceData::setStart(ZCore::TFrequency start)
{
    _start = start;
    // Goes through the virtual setSpan, so a subclass's override also receives the recomputed
    // span.
    setSpan(_stop.hz() - _start.hz());
}

void ATraceData::setStop(ZCore::TFrequency stop)
{
    _stop = stop;
    setSpan(_stop.hz() - _start.hz());
}

bool ATraceData::isLoadedFromFile() const
{
    // Both an unbound trace and a file deleted after binding count as not loaded.
    return !_file.filePath().isEmpty() && ZCore::UtilityModules::Path::fileExists(_file.filePath());
}

void ATraceData::setFile(const QFile& file)
{
    setFile(file.fileName());
}

void ATraceData::setFile(const QString& path)
{
    // A path that does not exist leaves the previous binding as it was.
    if (ZCore::UtilityModules::Path::fileExists(path))
        _file = QFileInfo(path);
}

QString ATraceData::getFilePath() const
{
    // Callers must check isLoadedFromFile first, because the path of an unbound trace is asserted
    // against.
    Z_ASSERT(isLoadedFromFile());
    return _file.absoluteFilePath();
}

QString ATraceData::makeDisplayName(const QString& base) const
{
    const QString channels = channelText();
    // For example, the base "trace1" with the channels "S11, S21" gives "trace1 [ S11, S21 ]".
    return channels.isEmpty() ? base : FMT_DISPLAY_NAME.arg(base, channels);
}

void ATraceData::updateNameFromFile()
{
    Z_ASSERT(isLoadedFromFile());
    _name = makeDisplayName(_file.baseName());
}

void ATraceData::setMemoryName()
{
    _name = makeDisplayName(MEMORY_PREFIX + ZCore::UtilityModules::UI::timeStamp());
}

} // namespace ZData::Abstract
