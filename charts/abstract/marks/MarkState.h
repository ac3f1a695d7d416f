#pragma once

#include "core/common/TFrequency.h"

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QVector>
#include <utility>

namespace ZChart::Marks {

class AMark;

// What a mark of a vector mode is and where it sits. The strategies, the marks store, the marks table
// and the mark toolbox read and write it directly. The modes number their mark types alike.
class MarkState {
public:
    static constexpr quint16 NO_INDEX = 0xFFFF;
    static constexpr quint16 MOD_PLAIN = 0xFFFF;
    static constexpr quint16 MOD_REF = 0;
    static constexpr quint16 MOD_DELTA = 1;
    static constexpr qint32 SELECTED_Z = 42;
    static constexpr qint32 DEFAULT_Z = 40;
    // The highest mark type (MAX_VALUE).
    static constexpr quint16 LAST_MARK_TYPE = 11;
    // Mark types the data place (DTF_PEAK, MIN_VALUE, MAX_VALUE): the user cannot move them.
    static const QVector<quint16> autoPlacedMarkTypes;

    using Window = std::pair<double, double>;

    explicit MarkState(AMark* target_mark);
    // A mode whose data place other mark types than the vector modes' names them.
    MarkState(AMark* target_mark, QVector<quint16> auto_placed_types);
    virtual ~MarkState();

    MarkState(const MarkState&) = delete;
    MarkState& operator=(const MarkState&) = delete;

    AMark* getMark() const { return _target_mark; }

    const QPointF& getPoint() const { return _point; }
    void setPoint(const QPointF& point) { _point = point; }
    qint32 getSelectedZ() const { return _selected_z; }
    qint32 getDefaultZ() const { return _default_z; }

    Window getFreqWindow() const { return _freq_window; }
    void setFreqWindow(const Window& window) { _freq_window = window; }
    qint32 getFreqIdx() const { return _freq_idx; }
    void setFreqIdx(qint32 idx) { _freq_idx = idx; }
    const ZCore::TFrequency& getFreq() const { return _freq; }
    void setFreq(const ZCore::TFrequency& freq) { _freq = freq; }
    double getFreqOffset() const { return _freq_offset; }
    void setFreqOffset(double mhz) { _freq_offset = mhz; }
    quint8 getFreqPrecision() const { return _freq_precision; }
    void setFreqPrecision(quint8 digits) { _freq_precision = digits; }

    Window getDTFWindow() const { return _dtf_window; }
    void setDTFWindow(const Window& window) { _dtf_window = window; }
    qint32 getDTFIdx() const { return _dtf_idx; }
    void setDTFIdx(qint32 idx) { _dtf_idx = idx; }
    double getDTF() const { return _dtf; }
    void setDTF(double value) { _dtf = value; }
    double getDTFOffset() const { return _dtf_offset; }
    void setDTFOffset(double offset) { _dtf_offset = offset; }

    // The mark's number: its place in its store, shown plus one.
    quint16 getIndex() const { return _index; }
    void setIndex(quint16 index) { _index = index; }
    // Ordinal of a delta mark among the delta marks of its store, shown plus one.
    quint16 getDeltaIndex() const { return _delta_index; }
    void setDeltaIndex(quint16 index) { _delta_index = index; }
    quint16 getSeriesIndex() const { return _series_index; }
    void setSeriesIndex(quint16 index) { _series_index = index; }
    quint16 getType() const { return _type; }
    // Also decides whether the user can move the mark.
    void setType(quint16 type);
    quint16 getModType() const { return _mod_type; }
    void setModType(quint16 mod_type) { _mod_type = mod_type; }
    bool isPlain() const { return _mod_type == MOD_PLAIN; }
    bool isRefOrDelta() const { return _mod_type == MOD_REF || _mod_type == MOD_DELTA; }
    bool isDelta() const { return _mod_type == MOD_DELTA; }

    bool isSelected() const { return _is_selected; }
    void setIsSelected(bool selected) { _is_selected = selected; }
    bool isMovable() const { return _is_movable; }
    bool isChained() const { return _is_chained; }
    void setIsChained(bool chained) { _is_chained = chained; }

    const QColor& getColor() const { return _color; }
    void setColor(const QColor& color) { _color = color; }
    bool useCustomOutlineColors() const { return _use_custom_outline_colors; }
    void setUseCustomOutlineColors(bool use) { _use_custom_outline_colors = use; }
    const QColor& getCustomDefaultOutlineColor() const { return _custom_default_outline_color; }
    void setCustomDefaultOutlineColor(const QColor& color) { _custom_default_outline_color = color; }
    const QColor& getCustomSelectedOutlineColor() const { return _custom_selected_outline_color; }
    void setCustomSelectedOutlineColor(const QColor& color) { _custom_selected_outline_color = color; }

    // The store's reference mark; null when there is none or it is gone.
    AMark* getRefMarkBase() const;
    void setRefMark(AMark* mark);

    const QColor& getDefaultOutlineColor() const { return _default_outline_color; }
    void setDefaultOutlineColor(const QColor& color) { _default_outline_color = color; }
    const QColor& getSelectedOutlineColor() const { return _selected_outline_color; }
    void setSelectedOutlineColor(const QColor& color) { _selected_outline_color = color; }

private:
    AMark* _target_mark;
    QVector<quint16> _auto_placed_types = autoPlacedMarkTypes;
    QPointF _point{0.0, 0.0};
    qint32 _selected_z = SELECTED_Z;
    qint32 _default_z = DEFAULT_Z;
    Window _freq_window{0.005, 0.005};
    qint32 _freq_idx = -1;
    ZCore::TFrequency _freq;
    double _freq_offset = 0.0;
    quint8 _freq_precision = 255;
    Window _dtf_window{0.005, 0.005};
    qint32 _dtf_idx = -1;
    double _dtf = 0.0;
    double _dtf_offset = 0.0;
    quint16 _index = NO_INDEX;
    quint16 _delta_index = NO_INDEX;
    quint16 _series_index = NO_INDEX;
    quint16 _type = 0;
    quint16 _mod_type = MOD_PLAIN;
    bool _is_selected = false;
    bool _is_movable = true;
    bool _is_chained = false;
    QColor _color;
    bool _use_custom_outline_colors = false;
    QColor _custom_default_outline_color;
    QColor _custom_selected_outline_color;
    QPointer<AMark> _ref_mark;
    QColor _default_outline_color{145, 145, 145, 255};
    QColor _selected_outline_color{255, 0, 0, 255};
};

} // namespace ZChart::Marks
