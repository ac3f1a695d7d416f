#pragma once

#include "core/common/ITaggable.h"
#include "core/services/abstract/IFormatScanReplyBin.h"
#include "core/services/abstract/TScanRange.h"

#include <QDataStream>
#include <QIODevice>
#include <QString>
#include <memory>

namespace ZData::Abstract {

// What the binary calibration formats of every mode share: the stream settings, the head of the
// ".cbinx" files (format tag, module, version), the checks of the instrument identifier and of the
// range, the kit name at the end, and the refusals told to the user.
class ACalibFormatStrat : public ZCore::IFormatScanReplyBin, public ZCore::ITaggable {
public:
    // Points a calibration file holds, whatever its range uses.
    static constexpr int POINTS_CAPACITY = 1000;

    // Little-endian, single-precision floats, the stream version of Qt 5.15.
    static void prepareStream(QDataStream& stream);
    // Ranges a file can hold and be read back from: start not above stop, at most 1000 points.
    static bool isStorableRange(qint64 start, qint64 stop, qint64 points);
    // Ranges a measured calibration covers: at least one point; start equal to stop is a calibration at
    // one frequency. Stricter than isStorableRange, which also holds an empty range.
    static bool isMeasuredRange(qint64 start, qint64 stop, qint64 points);
    // Whether the first `points` values are all numbers: a NaN or infinite one would silently turn
    // the correction off.
    static bool areFinite(const Complex* values, int points);
    // Reads count values (real, then imaginary) into out; false at the first one that is no number.
    static bool readFinite(QDataStream& in, Complex* out, int count);

protected:
    // Writes a whole ".cbinx" file: head, the body writeBody(stream) writes, the data's kit name.
    // False when writeBody refused or the stream failed.
    template <typename TData, typename TWriteBody>
    bool writeCbinx(QIODevice& device, const TData& data, const QString& module, const QString& version,
                    TWriteBody writeBody) const
    {
        QDataStream out(&device);
        prepareStream(out);
        writeHead(out, module, version);
        if (!writeBody(out))
            return false;
        out << data.getStandardsFilePath();
        return checkWritten(out);
    }

    // Reads a whole ".cbinx" file: the head, the body readBody(stream, version) reads, the kit name.
    // Null after telling the user why not. Every field has a fixed place, so bytes after the kit name
    // change nothing that is read and are left alone.
    template <typename TData, typename TReadBody>
    std::unique_ptr<TData> readCbinx(QIODevice& device, const QString& module, TReadBody readBody) const
    {
        QDataStream in(&device);
        prepareStream(in);
        QString version;
        if (!readHead(in, module, version))
            return nullptr;
        std::unique_ptr<TData> data = readBody(in, version);
        QString kit_name;
        if (data == nullptr || !readKitName(in, kit_name))
            return nullptr;
        data->setStandardsFilePath(kit_name);
        return data;
    }

    // The format tag, the module and the version of a ".cbinx" file.
    static void writeHead(QDataStream& out, const QString& module, const QString& version);
    // Reads the format tag and the module and checks both (case matters), then reads the version;
    // false after telling the user.
    bool readHead(QDataStream& in, const QString& module, QString& version) const;
    // False (after telling the user) for a file of another instrument.
    bool checkDevice(const QString& file_device_id, const QString& device_id) const;
    // False (after telling the user) for a range a file cannot hold.
    bool checkRange(qint64 start, qint64 stop, qint64 points) const;
    // False (after telling the user) for a range that is no measured one (isMeasuredRange).
    bool checkMeasuredRange(qint64 start, qint64 stop, qint64 points) const;
    // The range as a file stores it, refused like checkRange; unsigned values beyond the signed
    // range would come back negative.
    bool checkStorable(const TScanRange& range) const;
    // False (after telling the user) for a type with bits outside `defined`.
    bool checkCalibType(quint8 type, quint8 defined) const;
    // Reads the kit name that ends a ".cbinx" file; false (after telling the user) when the file
    // ends early. A name that would leave the standards folder is dropped with a warning.
    bool readKitName(QDataStream& in, QString& kit_name) const;
    // False (with a warning) when writing to the stream failed.
    bool checkWritten(const QDataStream& out) const;
    // False (after telling the user) when the stream ran out or met corrupt data.
    bool checkComplete(const QDataStream& in) const;
    // The refusal of a save in the old ".cbin" format, which is only read; false.
    bool refuseOldFormatWrite() const;
    // The damaged-file refusal.
    void warnDamaged() const;
    void warnUser(const QString& text) const;
};

} // namespace ZData::Abstract
