/*
 * Turns arrow-key events into a direction and a step size. A repeating timer adds one to the step
 * for each interval a key auto-repeats, and the key's final release stops the timer and resets the
 * step to 1.
 */
#include "charts/abstract/marks/MarkKeyStepper.h"

#include <QKeyEvent>

namespace ZChart::Marks {

MarkKeyStepper::MarkKeyStepper()
{
    _accel_timer.setSingleShot(false);
    _accel_timer.setInterval(_accel_interval);
    // The timer is the lambda's context, so the connection ends with the stepper.
    QObject::connect(&_accel_timer, &QTimer::timeout, &_accel_timer, [this]() { ++_step; });
}

void MarkKeyStepper::setInterval(int ms)
{
    _accel_interval = ms;
    _accel_timer.setInterval(ms);
}

int MarkKeyStepper::press(const QKeyEvent& event)
{
    int direction = 0;
    if (event.key() == Qt::Key_Left)
        direction = -1;
    else if (event.key() == Qt::Key_Right)
        direction = 1;
    else
        return 0;
    _key_held = true;
    // Only an auto-repeat starts the timer, so a single tap moves one point.
    if (event.isAutoRepeat() && !_accel_timer.isActive())
        _accel_timer.start();
    return direction;
}

void MarkKeyStepper::release(const QKeyEvent& event)
{
    // The key releases sent during auto-repeat keep the hold, so the step keeps growing.
    if ((event.key() == Qt::Key_Left || event.key() == Qt::Key_Right) && !event.isAutoRepeat())
        _key_held = false;
    if (!_key_held) {
        _accel_timer.stop();
        _step = 1;
    }
}

} // namespace ZChart::Marks
