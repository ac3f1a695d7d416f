#pragma once

#include "core/common/ZAssert.h"

#include <QVector>
#include <memory>

namespace ZData::DS {

// Runs a mode's correction pipeline P over the accumulated points and keeps the corrected copy
// that the charts read.
template <typename P> class AScanProcessor {
public:
    using Point = typename P::Point;

    AScanProcessor() = default;
    virtual ~AScanProcessor() = default;
    AScanProcessor(const AScanProcessor&) = delete;
    AScanProcessor& operator=(const AScanProcessor&) = delete;

    // A new pipeline for the correction flags; it keeps the old one's skip-steps flag.
    void rebuild(quint16 flags)
    {
        const bool skip_steps = _scan_pipeline && _scan_pipeline->isSkipSteps();
        _scan_pipeline.reset();
        _scan_pipeline.reset(buildPipeline(flags));
        _scan_pipeline->setSkipSteps(skip_steps);
    }

    // An empty input keeps the previous output.
    void process(const QVector<Point>& input)
    {
        Z_ASSERT((_scan_pipeline) != nullptr);
        if (_scan_pipeline)
            _scan_pipeline->execute(input, _output);
    }

    QVector<Point>& getOutput() { return _output; }
    const QVector<Point>& getOutput() const { return _output; }
    void clearOutput() { _output.clear(); }
    // Null until the first rebuild.
    P* getPipeline() const { return _scan_pipeline.get(); }

protected:
    // A new pipeline for the flags, owned by the caller.
    virtual P* buildPipeline(quint16 flags) = 0;

private:
    std::unique_ptr<P> _scan_pipeline;
    QVector<Point> _output;
};

} // namespace ZData::DS
