#pragma once

#include "core/services/abstract/trm/ATraceData.h"
#include "core/services/kmo/ds/EKMORangeNo.h"
#include "core/services/kmo/ds/KMOScanPoint.h"

#include <QVector>
#include <optional>

namespace ZData::KMO::TrM {

// One stored spectrum trace: one sweep of one scan range, named "mem_hh.mm.ss" while it has no file
// and after its file's base name once it has one. Its span stays 0 until setStart or setStop.
class KMOTraceData : public ZData::Abstract::ATraceData {
    Q_OBJECT

public:
    using Points = QVector<DS::KMOScanPoint>;

    KMOTraceData(ZCore::TFrequency start, ZCore::TFrequency stop, quint32 points);

    // "mem_" and the current local time.
    virtual void generateMemoryName() { setMemoryName(); }
    Points& getData() { return _data; }
    const Points& getData() const { return _data; }
    // The points to show or write; for a plain trace a shared copy of getData.
    virtual Points fetchData() { return _data; }
    // The number of points held, not the count declared at construction.
    quint32 getPointsCount() const override { return quint32(_data.size()); }
    bool isEmpty() const { return _data.isEmpty(); }

    // The range the trace was taken from, whose bandwidth a later save writes; none for a trace read
    // from a file.
    std::optional<EKMORangeNo> getRangeNo() const { return _range_no; }
    void setRangeNo(EKMORangeNo range_no) { _range_no = range_no; }

protected:
    QString channelText() const override { return QString(); }

private:
    Points _data;
    std::optional<EKMORangeNo> _range_no;
};

} // namespace ZData::KMO::TrM
