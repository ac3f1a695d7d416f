#pragma once

#include "core/common/Utility.h"
#include "core/services/abstract/IPipelineStep.h"

#include <QDebug>
#include <QVector>

#include <algorithm>

namespace ZData {

// Runs an owned list of steps, in order, over a copy of the source points.
template <typename T> class APipeline {
public:
    using Point = T;

    APipeline() = default;
    APipeline(const APipeline&) = delete;
    APipeline& operator=(const APipeline&) = delete;

    virtual ~APipeline() { clearSteps(); }

    // Takes ownership of the step.
    virtual void addStep(IPipelineStep<T>* step)
    {
        step->setPipeline(this);
        _steps.append(step);
    }

    // An index outside the list does nothing.
    virtual void removeStep(int index)
    {
        if (index < 0 || index >= _steps.size())
            return;
        delete _steps.takeAt(index);
    }

    virtual void clearSteps()
    {
        qDeleteAll(_steps);
        _steps.clear();
    }

    // An empty source leaves result as it was. Otherwise result becomes a copy of source (its
    // capacity is reused) and, unless the steps are skipped, each step runs on it in turn.
    virtual void execute(const QVector<T>& source, QVector<T>& result)
    {
        if (source.isEmpty()) {
            ZCore::Utility::logLine(QStringLiteral("APipeline"), QtDebugMsg,
                                    QStringLiteral(">> source data is empty, skipping execution.."));
            return;
        }
        if (&source != &result) {
            result.resize(source.size());
            std::copy(source.cbegin(), source.cend(), result.begin());
        }
        if (_skip_steps)
            return;
        for (IPipelineStep<T>* step : qAsConst(_steps))
            step->execute(result);
    }

    void setSkipSteps(bool skip) { _skip_steps = skip; }
    bool isSkipSteps() const { return _skip_steps; }
    int stepsCount() const { return _steps.size(); }
    IPipelineStep<T>* step(int index) const { return _steps.value(index, nullptr); }

private:
    QVector<IPipelineStep<T>*> _steps;
    bool _skip_steps = false;
};

} // namespace ZData
