#pragma once

#include "core/common/ITaggable.h"
#include "core/managers/dp/TParseResult.h"

#include <QStringRef>
#include <QVector>

namespace ZData::DP {

// Bandwidths ("BW"): every value in kHz, appended in Hz. An empty value list fails and leaves the targets as
// they were; a value that does not convert, or no finite positive 32-bit Hz figure, fails and empties them.
class DPParseBW : public ZCore::ITaggable {
public:
    ~DPParseBW() override = default;
    QString tag() const override;

    TParseResult parse(const QVector<QStringRef>& values, QVector<float>* bandwidths) const;
};

} // namespace ZData::DP
