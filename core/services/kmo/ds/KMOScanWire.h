#pragma once

#include "core/services/kmo/ds/KMOScanPoint.h"

#include <QByteArray>
#include <QVector>

// The spectrum sweep's reply (command DA_GET_SCAN_DATA), little-endian: n frequencies in MHz, then n
// levels in dBm, each a 32-bit float; n is the reply's size over 8 (stray bytes after the points are not
// read).
namespace ZData::KMO::DS::KMOScanWire {

// Bytes of one reply point: its frequency and its level.
constexpr int POINT_BYTES = 8;

// The slice a request asked for: its first and last frequency in whole Hz and its point count.
struct TSliceAsked {
    quint64 start_hz = 0;
    quint64 stop_hz = 0;
    quint16 count = 0;
};

enum class EReplyDecode {
    Ok,
    NotFinite,         // a frequency or a level is NaN or infinite
    NegativeFrequency, // a frequency below 0
    OutsideSlice,      // a frequency outside the slice asked for
};

// Whole Hz by which a reported frequency may lie past an edge of what was asked: it comes as a 32-bit float
// of MHz, so a point on an edge may round past it by an ulp or two of the stop. The replies and the trace
// files written from them are held to this one margin.
quint64 edgeSlackHz(quint64 stop_hz);
// hz lies within start_hz .. stop_hz, both widened by edgeSlackHz(stop_hz).
bool isWithinEdges(double hz, quint64 start_hz, quint64 stop_hz);

// Checks and reads a reply to the slice asked; out is only meaningful with Ok. Fewer points than asked are
// a valid reply: they are the first points of the slice. Of a reply with more points, the points asked
// for are read (each at its own frequency, which must lie inside the slice) and the rest left.
EReplyDecode decodeScanReply(const QByteArray& data, const TSliceAsked& asked, QVector<KMOScanPoint>& out);

const char* describe(EReplyDecode outcome);

} // namespace ZData::KMO::DS::KMOScanWire
