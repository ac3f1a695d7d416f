#pragma once

#include "core/common/ITaggable.h"
#include "core/managers/dp/TParseResult.h"

#include <QStringRef>
#include <QVector>
#include <optional>

namespace ZData::DP {

// Scan range ("SR"): the lower and the upper limit in Hz, both or neither. An empty value list fails and
// leaves the targets as they were; a value that does not convert, or a lower limit above the upper, fails
// and empties them.
class DPParseSR : public ZCore::ITaggable {
public:
    ~DPParseSR() override = default;
    QString tag() const override;

    TParseResult parse(const QVector<QStringRef>& values, std::optional<quint64>* lower_hz,
                       std::optional<quint64>* upper_hz) const;
};

} // namespace ZData::DP
