#pragma once

#include "core/common/ITaggable.h"
#include "core/managers/dp/TParseResult.h"

#include <QStringRef>
#include <QVector>
#include <optional>

namespace ZData::DP {

// Largest slice point count ("PC"): the first value. An empty value list fails and leaves the targets as they
// were; a value that does not convert fails and empties them.
class DPParsePC : public ZCore::ITaggable {
public:
    ~DPParsePC() override = default;
    QString tag() const override;

    TParseResult parse(const QVector<QStringRef>& values, std::optional<quint16>* max_slice_points) const;
};

} // namespace ZData::DP
