#pragma once

#include "core/common/ITaggable.h"
#include "core/managers/dp/TParseResult.h"

#include <QStringRef>
#include <QVector>
#include <optional>

namespace ZData::DP {

// Number of presets ("PR"): the first value. An empty value list fails and leaves the targets as they were; a
// value that does not convert fails and empties them.
class DPParsePR : public ZCore::ITaggable {
public:
    ~DPParsePR() override = default;
    QString tag() const override;

    TParseResult parse(const QVector<QStringRef>& values, std::optional<quint32>* presets_count) const;
};

} // namespace ZData::DP
