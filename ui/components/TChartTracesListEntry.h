#pragma once

#include "core/common/modules/UI.h"
#include "core/managers/MLocalization.h"

#include <QColor>
#include <QFileDialog>
#include <QIcon>
#include <QPointer>
#include <QPushButton>

namespace Ui::Components {

// A row of a charts page's traces list: the trace's name and one button that shows or hides the trace's
// series on the chart view. The button wears an eye in the series colour and follows the series store, so
// a change of visibility or colour made elsewhere shows too. It never removes or saves the trace. Base:
// the mode's traces row; the mode's chart row reads and sets its series through the three hooks.
template <typename Base, typename View, typename SeriesStore> class TChartTracesListEntry : public Base {
public:
    explicit TChartTracesListEntry(int number) : Base(number) {}

    void loadResources() override
    {
        // The row never saves files, so it never builds a save dialog.
        this->_saves_files = false;
        Base::loadResources();
    }

    void initUi() override
    {
        Base::initUi();
        this->_remove_button->setIcon(QIcon(iconShown()));
        this->_save_button->hide();
    }

    void loadConnections() override
    {
        Base::loadConnections();
        // Only the action button (and the trace's own save signal) stays; the texts are not retranslated.
        QObject::disconnect(this->_save_button, &QPushButton::released, this, nullptr);
        if (this->_save_dialog)
            QObject::disconnect(this->_save_dialog, &QFileDialog::finished, this, nullptr);
        QObject::disconnect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
                            nullptr);
    }

    void setTraceData(typename Base::TraceDataType* trace) override
    {
        Base::setTraceData(trace);
        if (this->_save_button)
            this->_save_button->hide();
    }

    // The view the row works on.
    void setChartView(View* chart_view) { _chart_view = chart_view; }
    View* chartView() const { return _chart_view; }

    // The trace's series store on that view; null unbinds the row.
    void setTraceSeriesStore(SeriesStore* store)
    {
        unbindTraceSeriesStore();
        _trace_series_store = store;
        if (store) {
            QObject::connect(store, &SeriesStore::signalChangedSeriesColor, this,
                             [this] { updateSeriesColor(); });
            QObject::connect(store, &SeriesStore::signalChangedSeriesVisibility, this,
                             [this] { updateVisibilityIcon(); });
        }
        if (!_chart_view)
            return;
        updateVisibilityIcon();
        if (store)
            updateSeriesColor();
    }
    SeriesStore* traceSeriesStore() const { return _trace_series_store; }

    QPushButton* actionButton() const { return this->_remove_button; }

    // Shows or hides the trace; the store's signal then turns the icon.
    void slotUiActionButtonPressed() override
    {
        if (_trace_series_store && _chart_view)
            setSeriesVisible(!isSeriesVisible());
    }

    void resetPoolItem() override
    {
        Base::resetPoolItem();
        unbindTraceSeriesStore();
        _trace_series_store = nullptr;
    }

protected:
    // The series of the row's trace on the view, through the store; called only with a store.
    virtual bool isSeriesVisible() const = 0;
    virtual void setSeriesVisible(bool visible) = 0;
    virtual QColor seriesColor() const = 0;

    // Guarded: the view drops a trace's store when the trace goes.
    QPointer<View> _chart_view;
    QPointer<SeriesStore> _trace_series_store;

private:
    static QString iconShown() { return QStringLiteral(":/ui/shown.svg"); }

    void unbindTraceSeriesStore()
    {
        if (_trace_series_store)
            QObject::disconnect(_trace_series_store.data(), nullptr, this, nullptr);
    }

    void updateSeriesColor()
    {
        if (_trace_series_store)
            ZCore::UtilityModules::UI::setButtonColor(this->_remove_button, seriesColor());
    }

    void updateVisibilityIcon()
    {
        if (_trace_series_store)
            this->_remove_button->setIcon(
                QIcon(isSeriesVisible() ? iconShown() : QStringLiteral(":/ui/hidden.svg")));
    }
};

// A chart row of a mode whose trace has a single series on the view.
template <typename Base, typename View, typename SeriesStore>
class TSingleSeriesChartTracesListEntry : public TChartTracesListEntry<Base, View, SeriesStore> {
public:
    explicit TSingleSeriesChartTracesListEntry(int number)
        : TChartTracesListEntry<Base, View, SeriesStore>(number)
    {
    }

protected:
    bool isSeriesVisible() const override { return this->_trace_series_store->isSeriesVisible(); }
    void setSeriesVisible(bool visible) override { this->_trace_series_store->setSeriesVisible(visible); }
    QColor seriesColor() const override { return this->_trace_series_store->getSeriesColor(); }
};

} // namespace Ui::Components
