#pragma once

#include <QVector>

#include <algorithm>

namespace ZData::DS {

// Copies the first count points of slice into data from index first on. data grows to first + count
// where it is shorter, with default points in any gap before first; points outside the slice stay.
// The caller has checked that count points exist in slice and that first + count fits an int.
template <typename T> void writeSlice(QVector<T>& data, const QVector<T>& slice, int first, int count)
{
    if (data.size() < first + count)
        data.resize(first + count);
    std::copy(slice.cbegin(), slice.cbegin() + count, data.begin() + first);
}

} // namespace ZData::DS
