#pragma once

#include "core/common/ITaggable.h"
#include "core/common/Logger.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/common/modules/Path.h"
#include "core/services/abstract/TSuffixStrats.h"
#include "core/services/abstract/trm/ITracesFormatStrat.h"
#include "core/services/abstract/trm/ITracesHost.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace ZData::Abstract {

// Loads and saves one mode's trace files with the format strategy registered for the file's
// suffix (compared exactly, case matters), or with the one format a mode gives for every path. A save is
// built in memory and replaces the target only when it is complete, so a refused or failed save leaves the
// old file as it was.
template <typename TTrace> class ATracesFormatter : public ZCore::ITaggable {
public:
    using FormatStrat = ITracesFormatStrat<TTrace>;

    virtual ~ATracesFormatter() = default;

    // Stamps the trace with the bandwidth and reference resistance in effect, then writes it. The
    // checks come first, so a refused or failed save leaves an existing file as it was, returns
    // false and leaves the trace's stamped values as they were.
    bool saveTraceData(TTrace* trace, const QString& path) const
    {
        return trace != nullptr && saveStampedTrace(*trace, path);
    }

    virtual FormatStrat* getFormatStrat(const QString& path) const
    {
        return _one_format != nullptr ? _one_format.get() : _format_strats.forPath(path);
    }

    // A new trace read from the file, pointing at it, or null.
    std::unique_ptr<TTrace> loadTraceFile(const QString& path) const
    {
        if (!ZCore::UtilityModules::Path::fileExists(path)) {
            logLine(QtWarningMsg, QStringLiteral("tried to open missing trace file: ") + path);
            return nullptr;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            warnUser(qtTrId("wb_err_trace_cant_open_file").arg(path));
            return nullptr;
        }
        FormatStrat* strat = getFormatStrat(path);
        if (strat == nullptr) {
            warnUser(qtTrId("wb_err_trace_open_unsupported_file_format") + path);
            return nullptr;
        }
        logLine(QtInfoMsg, QStringLiteral("loading trace data from: ") + path);
        std::unique_ptr<TTrace> trace = strat->read(&file);
        if (trace == nullptr) {
            // The reader has logged why it refused the content.
            warnUser(qtTrId("wb_err_trace_open_unsupported_file_format") + path);
            return nullptr;
        }
        trace->setFile(file);
        return trace;
    }

protected:
    // host: the mode's traces service, through which the scan, calibration and device are read.
    explicit ATracesFormatter(const ITracesHost* host) : _host(host) {}

    void addFormatStrat(const QString& suffix, std::unique_ptr<FormatStrat> strat)
    {
        _format_strats.add(suffix, std::move(strat));
    }
    // The format of every path, whatever its suffix.
    void setOneFormat(std::unique_ptr<FormatStrat> strat) { _one_format = std::move(strat); }

    // What a bandwidth index beyond the instrument's list stands for.
    enum class EBandwidthBeyond { LAST_ENTRY, NO_BANDWIDTH };
    static constexpr const char* SAVING_TRACE = "saving trace data to: ";

    // The refusal of an unsupported suffix, told to the user; true when the path has a format.
    bool checkSaveFormat(const QString& path) const
    {
        if (getFormatStrat(path) != nullptr)
            return true;
        warnUser(qtTrId("wb_err_trace_save_unsupported_file_format") + path);
        return false;
    }

    // The entry of the instrument's bandwidth list at the index, in Hz; an index beyond the list
    // takes its nearest entry or, with NO_BANDWIDTH, counts as an empty list. None for an empty list.
    std::optional<quint32> boundedBandwidth(const QVector<float>& bandwidths, int idx,
                                            EBandwidthBeyond beyond = EBandwidthBeyond::LAST_ENTRY) const
    {
        const bool beyond_list = idx < 0 || idx >= bandwidths.size();
        if (beyond_list && !bandwidths.isEmpty())
            logLine(QtWarningMsg, QStringLiteral("bandwidth index %1 is beyond the device's list of %2")
                                      .arg(idx)
                                      .arg(bandwidths.size()));
        if (bandwidths.isEmpty() || (beyond_list && beyond == EBandwidthBeyond::NO_BANDWIDTH)) {
            logLine(QtWarningMsg, QStringLiteral("failed to get BW values"));
            return std::nullopt;
        }
        if (beyond_list)
            idx = idx < 0 ? 0 : bandwidths.size() - 1;
        const float hz = bandwidths.at(idx);
        // A float at or above 2^32 (or not finite) has no unsigned 32-bit value.
        if (!std::isfinite(hz) || hz >= 4294967296.0f) {
            logLine(QtWarningMsg, QStringLiteral("bandwidth %1 Hz does not fit the file").arg(double(hz)));
            return std::nullopt;
        }
        return hz > 0.0f ? quint32(hz) : 0u;
    }

    // With the host's bandwidth index.
    bool saveStampedTrace(TTrace& trace, const QString& path) const
    {
        return saveStampedTrace(trace, path, std::nullopt, EBandwidthBeyond::LAST_ENTRY, SAVING_TRACE);
    }

    // bandwidth_idx: none for the host's; saving: the log text before the path.
    bool saveStampedTrace(TTrace& trace, const QString& path, std::optional<int> bandwidth_idx,
                          EBandwidthBeyond beyond, const char* saving) const
    {
        if (!checkSaveFormat(path))
            return false;
        Z_ASSERT((_host) != nullptr);
        if (_host == nullptr)
            return false;
        const std::optional<quint32> bandwidth = boundedBandwidth(
            _host->getBandwidths(), bandwidth_idx ? *bandwidth_idx : _host->getBandwidthIdx(), beyond);
        if (!bandwidth)
            return false;
        const float ohms = _host->getRefResistance();
        const quint16 ref_resist = ohms >= 0.0f ? quint16(std::min(ohms, 65535.0f)) : 0;
        const quint32 old_bandwidth = trace.getBandwidth();
        const quint16 old_ref_resist = trace.getRefResist();
        trace.setBandwidth(*bandwidth);
        trace.setRefResist(ref_resist);
        if (writeTraceFile(trace, path, saving))
            return true;
        trace.setBandwidth(old_bandwidth);
        trace.setRefResist(old_ref_resist);
        return false;
    }

    // Writes the trace with the path's format; on success the trace points at the file.
    bool writeTraceFile(TTrace& trace, const QString& path, const char* saving = SAVING_TRACE) const
    {
        FormatStrat* strat = getFormatStrat(path);
        if (strat == nullptr)
            return checkSaveFormat(path);
        logLine(QtInfoMsg, QLatin1String(saving) + path);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!strat->write(trace, &buffer)) {
            warnUser(qtTrId("wb_err_trace_save_unsupported_file_format") + path);
            return false;
        }
        buffer.close();
        if (!ZCore::UtilityModules::Path::saveFile(path, bytes)) {
            warnUser(qtTrId("wb_err_trace_cant_create_file").arg(path));
            return false;
        }
        strat->finishWrite(trace);
        trace.setFile(path);
        return true;
    }

    // Trace files are read and written only at the user's request (open, save): the box answers it.
    void warnUser(const QString& text) const
    {
        ZCore::Logger::showWarning(tag() + QStringLiteral(" >> ") + text, nullptr,
                                   ZCore::EBoxTrigger::USER_ACTION);
    }

    void logLine(QtMsgType type, const QString& text) const
    {
        ZCore::Utility::logLine(tag(), type, QStringLiteral(">> ") + text);
    }

private:
    const ITracesHost* _host;
    TSuffixStrats<FormatStrat> _format_strats;
    std::unique_ptr<FormatStrat> _one_format;
};

} // namespace ZData::Abstract
