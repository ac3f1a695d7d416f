#pragma once

#include "ui/components/AMarkToolbox.h"
#include "ui/controllers/abstract/ZConnectionList.h"

#include <QPointer>

namespace ZChart::HX {
class ZHXChartView;
class ZHXMark;
class ZHXMarksStore;
class ZHXMarksTable;
} // namespace ZChart::HX

namespace ZData::HX {
class SHXDataScan;
class SHXTraces;
} // namespace ZData::HX

namespace Ui::Components::HX {

// The editor of one mark of a two-port chart view, a row of the markers page. Bound to the view and to
// the mark by the page, it mirrors the mark (type, position, series, reference and delta, coupling,
// colours) and writes the user's changes to the mark and its store. The series list follows the
// two-port traces store.
class HXMarkToolbox : public AMarkToolbox {
    Q_OBJECT

public:
    explicit HXMarkToolbox(int number, QWidget* parent = nullptr);
    ~HXMarkToolbox() override;

    // Null unbinds the view; the mark stays as it is.
    void setChartView(ZChart::HX::ZHXChartView* chart_view);
    void setMark(ZChart::HX::ZHXMark* mark);
    ZChart::HX::ZHXMark* getMark() const;
    ZChart::HX::ZHXChartView* getChartView() const;

    void resetPoolItem() override;

public slots:
    void slotRetranslate() override;
    void slotLoadedTrace(int new_trace_data_index);
    void slotRemovingTrace(int removing_trace_data_index);
    void slotClearedTraces();
    void slotRangeUpdated();
    void slotChangedChartType();
    void slotChartConfigChangesApplied();
    void slotSelectedMark(ZChart::HX::ZHXMark* new_selected_mark);
    void slotRemovingMark(int removing_mark_index);
    void slotMarkUpdated(ZChart::HX::ZHXMark* target_mark);
    void slotMarkUpdatedSeriesIdx(ZChart::HX::ZHXMark* target_mark);
    void slotMarkChangedPos();
    void slotEnteredNewMarkPos();
    void slotMarkTypeChanged(int new_comb_index);
    void slotMarkRemovePressed();
    void slotUiChangedSelectMarkSeries(int new_index);
    void slotSelectMarkPressed();
    void slotUiChangedModRef();
    void slotNewRefMark(ZChart::HX::ZHXMark* new_ref_mark);
    void slotRemovedRefMark();
    void slotUiChangedModDelta();
    void slotUiChangedModChained();
    void slotMarksUpdatedPos();
    void slotPickDefaultColor();
    void slotPickSelectedColor();
    void slotResetCustomColors();

private:
    void connectWidgets();
    void unbindChartView();
    void unbindMark();
    void updateAll();
    void updateUnits();
    void updateModButtons();
    void updateSeriesCombo();
    void updateFreqEnabled();
    void updateColorButtons();
    void updatePositionLimits();
    void setMarkSelected(bool selected);
    // The dialog for one of the mark's custom outline colours; the other one is filled in when unset.
    void pickColor(bool selected_role);

    ZData::HX::SHXDataScan* _hx_ds = nullptr;
    ZData::HX::SHXTraces* _hx_tr = nullptr;
    // Guarded: the store deletes its marks, the view may go before the row.
    QPointer<ZChart::HX::ZHXMark> _mark;
    QPointer<ZChart::HX::ZHXChartView> _chart_view;
    QPointer<ZChart::HX::ZHXMarksStore> _marks_store;
    QPointer<ZChart::HX::ZHXMarksTable> _marks_table;
    Controller::Abstract::ZConnectionList _view_connections;
    Controller::Abstract::ZConnectionList _mark_connections;
};

} // namespace Ui::Components::HX
