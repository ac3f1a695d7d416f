#pragma once

#include "core/common/ITaggable.h"
#include "core/managers/dp/TParseResult.h"

#include <QByteArray>
#include <QStringRef>
#include <QVector>

namespace ZData::DP {

// RF outputs ("RFO"): one byte per value. An empty value list fails and leaves the targets as they were; a
// value that does not convert fails and empties them.
class DPParseRFO : public ZCore::ITaggable {
public:
    ~DPParseRFO() override = default;
    QString tag() const override;

    TParseResult parse(const QVector<QStringRef>& values, QByteArray* rf_outputs) const;
};

} // namespace ZData::DP
