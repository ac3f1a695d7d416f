#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace ZData {

// A firmware image as the boot loader takes it: in 512-byte chunks, counted in 16 bits.
class TFirmwareImage {
public:
    static constexpr int CHUNK_SIZE = 512;
    static constexpr int MAX_CHUNKS = 0xFFFF;
    static constexpr qint64 MAX_SIZE = qint64(MAX_CHUNKS) * CHUNK_SIZE;

    // Takes the image; an empty one or one whose chunk count does not fit 16 bits is refused and
    // leaves the image empty.
    bool assign(const QByteArray& image);
    void clear();

    bool isEmpty() const { return _image.isEmpty(); }
    const QByteArray& bytes() const { return _image; }
    quint32 size() const { return quint32(_image.size()); }
    // ceil(size / 512).
    quint16 chunkCount() const { return _chunk_count; }
    // Bytes index × 512 on, up to 512 of them; empty past the last chunk.
    QByteArray chunk(quint16 index) const;

    // Percentage after chunk index of count has been written: (index + 1) / count × 100, truncated.
    static int progress(quint16 index, quint16 count);

private:
    QByteArray _image;
    quint16 _chunk_count = 0;
};

} // namespace ZData
