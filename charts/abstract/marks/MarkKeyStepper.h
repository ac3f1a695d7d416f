#pragma once

#include <QTimer>

class QKeyEvent;

namespace ZChart::Marks {

// Points per arrow-key step of a mark: 1 at first; while an arrow key is held, one more after every
// interval; back to 1 when the key is released.
class MarkKeyStepper {
public:
    static constexpr int DEFAULT_INTERVAL_MS = 1250;

    MarkKeyStepper();

    // -1 for Left, +1 for Right, 0 for any other key. An arrow key counts as held; its first auto-repeat
    // starts the acceleration.
    int press(const QKeyEvent& event);
    // An arrow key released for good (not an auto-repeat) ends the hold; without a hold the step is 1.
    void release(const QKeyEvent& event);

    int step() const { return _step; }
    bool isKeyHeld() const { return _key_held; }
    bool isAccelerating() const { return _accel_timer.isActive(); }
    int interval() const { return _accel_interval; }
    void setInterval(int ms);

private:
    bool _key_held = false;
    QTimer _accel_timer;
    int _accel_interval = DEFAULT_INTERVAL_MS;
    int _step = 1;
};

} // namespace ZChart::Marks
