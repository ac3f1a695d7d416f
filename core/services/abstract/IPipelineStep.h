#pragma once

#include <QVector>

namespace ZData {

template <typename T> class APipeline;

// One post-processing step; reads the settings of its pipeline through the owner pointer.
template <typename T> class IPipelineStep {
public:
    virtual ~IPipelineStep() = default;
    // Changes the points in place.
    virtual void execute(QVector<T>& data) = 0;
    virtual void setPipeline(APipeline<T>* owner) { _owner = owner; }

protected:
    APipeline<T>* _owner = nullptr;
};

} // namespace ZData
