#pragma once

#include "core/common/ITaggable.h"
#include "core/managers/dp/TParseResult.h"

#include <QByteArray>
#include <QStringRef>
#include <QVector>

namespace ZData::DP {

// RF inputs ("RFI"): one byte per value. An empty value list fails and leaves the targets as they were; a
// value that does not convert fails and empties them.
class DPParseRFI : public ZCore::ITaggable {
public:
    ~DPParseRFI() override = default;
    QString tag() const override;

    TParseResult parse(const QVector<QStringRef>& values, QByteArray* rf_inputs) const;
};

} // namespace ZData::DP
