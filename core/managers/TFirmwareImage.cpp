/*
 * Checks a firmware image against the 16-bit chunk limit and cuts it into 512-byte chunks.
 */
#include "core/managers/TFirmwareImage.h"

namespace ZData {

bool TFirmwareImage::assign(const QByteArray& image)
{
    if (image.isEmpty() || image.size() > MAX_SIZE) {
        clear();
        return false;
    }
    _image = image;
    // Rounds up, e.g. 1025 bytes gives (1025 + 511) / 512 = 3 chunks.
    _chunk_count = quint16((image.size() + CHUNK_SIZE - 1) / CHUNK_SIZE);
    return true;
}

void TFirmwareImage::clear()
{
    _image.clear();
    _chunk_count = 0;
}

QByteArray TFirmwareImage::chunk(quint16 index) const
{
    if (index >= _chunk_count)
        return QByteArray();
    // The last chunk may be short: chunk 2 of a 1025-byte image is one byte.
    return _image.mid(int(index) * CHUNK_SIZE, CHUNK_SIZE);
}

int TFirmwareImage::progress(quint16 index, quint16 count)
{
    if (count == 0)
        return 0;
    // Divided first, then scaled, in double precision: 29 of 100 gives 28.
    return int(double(index + 1) / double(count) * 100.0);
}

} // namespace ZData
