#pragma once

#include "core/services/abstract/TScanPoint.h"
#include "core/services/abstract/trm/ATraceData.h"

#include <QVector>

namespace ZData::TQ::TrM {

// One stored reflectometer trace: the S11 points of a sweep, named "mem_hh.mm.ss" while it has no
// file and after its file's base name once it has one.
class TQTraceData : public ZData::Abstract::ATraceData {
    Q_OBJECT

public:
    TQTraceData(ZCore::TFrequency start, ZCore::TFrequency stop, quint32 points);

    QVector<ZData::TScanPoint>& getData() { return _data; }
    const QVector<ZData::TScanPoint>& getData() const { return _data; }
    bool isEmpty() const { return _data.isEmpty(); }
    // "mem_" and the current local time.
    void generateMemoryName() { setMemoryName(); }

protected:
    QString channelText() const override { return QString(); }

private:
    QVector<ZData::TScanPoint> _data;
};

} // namespace ZData::TQ::TrM
