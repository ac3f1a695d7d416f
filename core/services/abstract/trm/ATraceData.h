#pragma once

#include "core/common/TFrequency.h"

#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QString>

namespace ZData::Abstract {

// What every stored trace carries beside its points: range, point count, bandwidth, reference
// resistance, the file it came from or went to, and its display name. The range and count are
// virtual so that a trace whose points are fetched when shown (the spectrum trace holder) can
// report those of its last fetch.
class ATraceData : public QObject {
    Q_OBJECT

public:
    ATraceData(ZCore::TFrequency start, ZCore::TFrequency stop, quint32 points);

    virtual const ZCore::TFrequency& getStart() const { return _start; }
    virtual const ZCore::TFrequency& getStop() const { return _stop; }
    virtual const ZCore::TFrequency& getSpan() const { return _span; }
    // Both recompute the span from the new range.
    virtual void setStart(ZCore::TFrequency start);
    virtual void setStop(ZCore::TFrequency stop);
    virtual void setSpan(ZCore::TFrequency span) { _span = span; }

    // The count declared at construction.
    quint32 getPoints() const { return _points; }
    virtual quint32 getPointsCount() const { return _points; }
    void setPoints(quint32 points) { _points = points; }
    virtual void setPointsCount(quint32 points) { _points = points; }
    quint32 getBandwidth() const { return _bandwidth; }
    void setBandwidth(quint32 hz) { _bandwidth = hz; }
    quint16 getRefResist() const { return _ref_resist; }
    void setRefResist(quint16 ohms) { _ref_resist = ohms; }

    bool isLoadedFromFile() const;
    bool isSavedToFile() const { return isLoadedFromFile(); }
    // Only a file that exists is taken.
    void setFile(const QFile& file);
    void setFile(const QString& path);
    QString getFilePath() const;

    QString getName() const { return _name; }
    // "<base> [ <channel text> ]"; the base alone for a mode whose traces name no channels.
    QString makeDisplayName(const QString& base) const;
    // The file's name up to its first dot, with the channel text.
    void updateNameFromFile();
    // "mem_hh.mm.ss" of the current time, with the channel text.
    void setMemoryName();

signals:
    void signalSavedMemoryFile();

protected:
    // Names the channels the trace holds ("S11", "S11, S21", ...); empty where a mode has one.
    virtual QString channelText() const = 0;

private:
    ZCore::TFrequency _start;
    ZCore::TFrequency _stop;
    ZCore::TFrequency _span;
    quint32 _points = 0;
    quint32 _bandwidth = 0;
    quint16 _ref_resist = 0;
    QFileInfo _file;
    QString _name;
};

} // namespace ZData::Abstract
