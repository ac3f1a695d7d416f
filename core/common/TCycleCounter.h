#pragma once

#include <QtGlobal>

namespace ZCore {

// An index that runs from 0 to count - 1 and wraps back to 0.
class TCycleCounter {
public:
    qint32 setCount(qint32 count);
    // Advances the index; true when it has wrapped to 0.
    bool next();
    // Back to index 0, the count kept.
    void reset() { _index = 0; }

    qint32 index() const { return _index; }
    qint32 count() const { return _count; }

private:
    qint32 _index = 0;
    qint32 _count = 0;
};

} // namespace ZCore
