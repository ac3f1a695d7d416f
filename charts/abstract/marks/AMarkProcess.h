#pragma once

#include <QString>

namespace ZChart::Marks {

class ADataMarkProcessor;
class AMark;
class MarkState;

// The texts of a mark (value, delta, label) and a delta mark's offset from the reference.
class AMarkProcess {
public:
    explicit AMarkProcess(AMark* target_mark);
    virtual ~AMarkProcess();

    AMarkProcess(const AMarkProcess&) = delete;
    AMarkProcess& operator=(const AMarkProcess&) = delete;

    virtual void updateRefValues() = 0;
    virtual QString valueText() const = 0;
    virtual QString deltaText() const = 0;
    // The block of the marks table: the name line (with the position), the value text, a blank line.
    virtual QString labelText() const = 0;

protected:
    MarkState* state() const;

    AMark* _target_mark = nullptr;
    ADataMarkProcessor* _processor = nullptr;
};

} // namespace ZChart::Marks
