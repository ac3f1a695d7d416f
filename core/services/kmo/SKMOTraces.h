#pragma once

#include "core/common/TSingleton.h"
#include "core/services/abstract/trm/ATracesService.h"
#include "core/services/kmo/trm/IKMOTracesHost.h"
#include "core/services/kmo/trm/KMOTracesFormatter.h"
#include "core/services/kmo/trm/KMOTracesHolderFormatter.h"
#include "core/services/kmo/trm/KMOTracesStore.h"

#include <QColor>
#include <QPointer>
#include <memory>

namespace ZData::KMO {

class SKMODataScan;
class SKMODeviceParams;

// Traces service of the spectrum class: keeps up to six traces taken from a scan range or read from
// trace files, saves them to files, holds the trace holder of the hold modes with its display
// settings, and keeps the list of trace files and the holder's colours in the profile ("Traces").
class SKMOTraces : public ZData::Abstract::ATracesService<TrM::KMOTraceData, TrM::KMOTracesStore,
                                                          TrM::KMOTracesFormatter, TrM::IKMOTracesHost>,
                   public ZCore::TSingleton<SKMOTraces> {
    Q_OBJECT
    friend class ZCore::TSingleton<SKMOTraces>;

public:
    // Hold modes, in the order of the traces page's combo.
    enum EHolderMode : quint8 {
        HOLDER_OFF,
        HOLDER_MIN,
        HOLDER_MAX,
        HOLDER_AVER5,
        HOLDER_AVER10,
        HOLDER_AVER20
    };
    // The palette entry that stands for the custom colour.
    static constexpr quint8 CUSTOM_PALETTE = 4;

    ~SKMOTraces() override;

    QString tag() const override;

    void initDependencies() override;
    // The base's store and trace formatter, and the holder formatter.
    void loadResources() override;
    void unloadResources() override;

    // Stores a trace of the range, named after the time.
    void saveScanToMemory(EKMORangeNo range_no);
    // Writes a stored trace to the file with its own range's bandwidth (the given range's for a trace
    // read from a file); on success it keeps its index, takes the file's name and emits its
    // signalSavedMemoryFile.
    bool saveMemoryTraceFile(TrM::KMOTraceData* trace, const QString& path, EKMORangeNo range_no);
    // Writes what the chart shows as its hold curve, without keeping a holder.
    bool saveTraceHolderFile(const QString& path);

    // A new holder, refreshed and added to the store.
    void createTraceHolder();
    // The store gives the current holder back and it is deleted.
    void removeTraceHolder();
    // Null while there is none, or once the store deleted it.
    TrM::KMOTraceHolderData* getTraceHolder() const { return _trace_holder.data(); }
    // Inverts the flag and returns it; the chart views restart their hold curve when it changes.
    bool refreshTraceHolder();
    bool getTraceHolderRefreshFlag() const { return _holder_refresh; }

    quint8 getTraceHolderMode() const { return _holder_mode; }
    void setTraceHolderMode(quint8 mode) { _holder_mode = mode; }
    quint8 getTraceHolderPalette() const { return _holder_palette; }
    void setTraceHolderPalette(quint8 palette) { _holder_palette = palette; }
    QColor getTraceHolderCustomColor() const { return _custom_color; }
    bool isTraceHolderCustomColorEnabled() const { return _custom_color_enabled; }
    // Stores the colour and turns it on.
    void setTraceHolderCustomColor(const QColor& color);

    // Null while unloaded.
    TrM::KMOTracesHolderFormatter* getTracesHolderFormatter() const { return _holder_formatter.get(); }

    // IKMOTracesHost: the ranges, points and bandwidths the traces are taken and saved with.
    const ZData::DS::ARangeSliced* getScanRange() const override;
    const DS::KMORangeSliced* getRange(EKMORangeNo range_no) const override;
    void copyScanData(EKMORangeNo range_no, QVector<DS::KMOScanPoint>& out) const override;
    QVector<DS::KMOScanPoint> getShownData() const override;
    QVector<float> getBandwidths() const override;
    int getBandwidthIdx() const override;
    float getRefResistance() const override { return 0.0f; }

protected:
    void saveOwnSettings(ZCore::ZSettings* settings) override;
    void restoreOwnSettings(ZCore::ZSettings* settings) override;

private:
    SKMOTraces();

    SKMODataScan* _kmo_ds = nullptr;
    SKMODeviceParams* _kmo_dp = nullptr;
    std::unique_ptr<TrM::KMOTracesHolderFormatter> _holder_formatter;
    bool _holder_refresh = false;
    // Owned by the store while listed: cleared when the store deletes it.
    QPointer<TrM::KMOTraceHolderData> _trace_holder;
    quint8 _holder_mode = HOLDER_OFF;
    quint8 _holder_palette = 0;
    QColor _custom_color;
    bool _custom_color_enabled = false;
};

} // namespace ZData::KMO
