#pragma once

#include <QTypeInfo>
#include <QtGlobal>

#include <complex>

namespace ZData {

// One measured point of the vector modes; copied as raw memory.
struct TScanPoint {
    quint64 frequency = 0; // Hz
    std::complex<float> value;
};

} // namespace ZData

Q_DECLARE_TYPEINFO(ZData::TScanPoint, Q_PRIMITIVE_TYPE);
