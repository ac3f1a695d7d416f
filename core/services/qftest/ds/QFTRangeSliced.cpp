#include "core/services/qftest/ds/QFTRangeSliced.h"

#include <QDebug>
#include <QtMath>

namespace ZData::QFT::DS {

namespace {

constexpr double MIN_STEP_HZ = 0.001;
// Used until a profile sets the value.
constexpr quint16 FALLBACK_POINTS_PER_REQUEST = 10;

} // namespace

const ZCore::TFrequency QFTRangeSliced::MIN_FREQUENCY(1, 1000000);
const ZCore::TFrequency QFTRangeSliced::MAX_FREQUENCY(8800000000.0);

quint16 QFTRangeSliced::_points_per_request = FALLBACK_POINTS_PER_REQUEST;

QFTRangeSliced::QFTRangeSliced(QObject* parent) : QObject(parent), _max_span(8799, 1000000) {}

void QFTRangeSliced::setStart(const ZCore::TFrequency& frequency, bool emit_signal)
{
    const double start = qBound(_min.hz(), frequency.hz(), _max.hz());
    double span = _span.hz();
    if (start > _stop.hz()) {
        // The range keeps its width and moves up, as far as the maximum allows.
        if (start + span > _max.hz())
            span = _max.hz() - start;
    } else {
        span = qMin(_stop.hz() - start, _max_span.hz());
    }
    _start = start;
    _span = span;
    _stop = start + span;
    _centre = start + span / 2;
    updateStep(emit_signal);
}

void QFTRangeSliced::setStop(const ZCore::TFrequency& frequency, bool emit_signal)
{
    const double stop = qBound(_min.hz(), frequency.hz(), _max.hz());
    double span = _span.hz();
    if (stop <= _start.hz()) {
        // The range keeps its width and moves down, as far as the minimum allows.
        if (stop - span < _min.hz() || stop - span > _max.hz())
            span = stop - _min.hz();
        _start = stop - span;
    } else {
        span = stop - _start.hz();
    }
    _stop = stop;
    _span = span;
    _centre = stop - span / 2;
    updateStep(emit_signal);
}

void QFTRangeSliced::setPoints(quint32 points, bool emit_signal)
{
    _points = qMax<quint32>(points, 2);
    updateStep(emit_signal);
}

void QFTRangeSliced::updateStep(bool emit_signal)
{
    _step = qMax(_span.hz() / double(qMax<quint32>(_points, 2) - 1), MIN_STEP_HZ);
    if (!emit_signal)
        return;
    emit signalUpdated();
    _next_index = 0;
    resetSlicing();
}

void QFTRangeSliced::restart(bool clear)
{
    emit signalUpdated();
    _next_index = 0;
    if (clear)
        resetSlicing();
}

void QFTRangeSliced::resetSlicing()
{
    _has_scan_data = false;
    _reached_end = false;
    _slice_start = 0;
}

QVector<quint64> QFTRangeSliced::nextSlice()
{
    const quint32 per_request = qMax<quint16>(_points_per_request, MIN_POINTS_PER_REQUEST);
    _slice_start = _next_index;
    qint64 end = qint64(_next_index) + per_request;
    if (end < qint64(_points)) {
        _next_index = quint32(end);
    } else {
        _next_index = 0;
        _reached_end = true;
        emit signalReachedEnd();
        end = _points;
    }
    // Signed, so that a slice start beyond a shrunk point count yields one point, not billions.
    const qint64 count = qMax<qint64>(1, qMin<qint64>(per_request, end - qint64(_slice_start)));

    const double first = _start.hz() + double(_slice_start) * _step.hz();
    _slice_frequencies.resize(int(count));
    for (int i = 0; i < int(count); ++i)
        _slice_frequencies[i] = quint64(first + double(i) * _step.hz());
    return _slice_frequencies;
}

void QFTRangeSliced::revertToLastIndex()
{
    qWarning().noquote().nospace() << "QFTRangeSliced"
                                   << " "
                                   << ">> reverting from point index: " << _next_index
                                   << " to last point index: " << _slice_start;
    _next_index = _slice_start;
    _slice_frequencies.clear();
    _reached_end = false;
}

void QFTRangeSliced::setPointsPerRequest(int points)
{
    const int kept = qBound<int>(MIN_POINTS_PER_REQUEST, points, MAX_POINTS_PER_REQUEST);
    if (kept != points)
        qWarning().noquote().nospace()
            << "QFTRangeSliced"
            << " "
            << ">> points per request out of range 1-41: " << points << ", using: " << kept;
    _points_per_request = quint16(kept);
}

} // namespace ZData::QFT::DS
