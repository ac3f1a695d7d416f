#pragma once

#include "core/services/abstract/AService.h"
#include "core/services/abstract/ASwitchable.h"

#include <QImage>
#include <QtCharts/QChartView>
#include <QtGlobal>
#include <memory>

class QColor;
class QGraphicsObject;
class QGraphicsRectItem;

class QGraphicsProxyWidget;

namespace QtCharts {
class QLineSeries;
}

namespace ZChart::Abstract {

// Base of every chart view of the chart cluster: a service whose load builds the chart, a
// switchable whose active connections follow the data, a selection frame, the theme colours, the
// views' signals and the mouse on the view's marks.
class AChartView : public QtCharts::QChartView,
                   public ZCore::Abstract::AService,
                   public ZCore::Abstract::ASwitchable {
    Q_OBJECT

public:
    explicit AChartView(QWidget* parent = nullptr);
    ~AChartView() override;

    // The view's switch is the one of ASwitchable; QWidget's enabled state is never used for it.
    using ZCore::Abstract::ASwitchable::isEnabled;
    using ZCore::Abstract::ASwitchable::setEnabled;

    QString tag() const override;

    // AService: the service steps wrapped around building and freeing the chart.
    bool load() override;
    bool unload() override;

    virtual void setupView();
    // The same modest size for every view: a layout gives views of equal stretch equal room, whatever
    // size a view had before (a graphics view would ask for its scene's size).
    QSize sizeHint() const override;

protected:
    // Builds the selection frame, then the chart content.
    virtual void create();
    // Frees the selection frame, then the chart content.
    virtual void destroy();
    virtual void createChart() {}
    virtual void destroyChart() {}

public:
    // Selects the view and tells the main window, also when it is already selected. Before `create`
    // and after `destroy` it only sets the flag.
    virtual void select();

public slots:
    // 0 light, 1 dark; any other index leaves the colours as they are.
    virtual void slotThemeChanged(int themeIndex);

public:
    // Pure, with a shared body that stores and returns the corner; views call it from their overrides.
    virtual void setChartArrange(qint32 corner) = 0;
    virtual qint32 getChartArrange() const = 0;

    // Mirrors the main window's choice; emits nothing. Without a frame only the flag changes.
    void setSelected(bool selected);
    bool isSelected() const { return _is_selected; }

    // Where the marks table shows in the scene; empty while it is hidden or the view has none. A mark's
    // flag that would lie under it goes below the mark's tip.
    virtual QRectF marksTableSceneRect() const { return QRectF(); }

signals:
    void signalWasSelected();
    void signalChangedChartType();
    void signalConfigChangesApplied();
    void signalAxesRangeChanged(double min, double max);
    // The series of the stored traces followed the traces store.
    void signalLoadedTrace(int new_trace_data_index);
    void signalRemovingTrace(int removing_trace_data_index);
    void signalRemovedTrace(int removing_trace_data_index);
    void signalClearingTraces();

protected:
    // A left press on one of the view's marks selects it before the scene hands the press on.
    void mousePressEvent(QMouseEvent* event) override;
    // A left double click on a drawn marks series sets a mark at the series value under the pointer.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // The view's marks; a view without marks keeps these.
    // Selects the object when it is one of the view's marks; false otherwise.
    virtual bool selectMarkObject(QGraphicsObject* object)
    {
        (void)object;
        return false;
    }
    // The series a double click sets a mark on; null for none.
    virtual QtCharts::QLineSeries* marksSeries() const { return nullptr; }
    // The value of the marks series a double click at the view position sets the mark at.
    virtual double markValueAt(const QPoint& pos) const
    {
        (void)pos;
        return 0.0;
    }
    // A new mark at a value of the marks series; false when none was set.
    virtual bool createMarkAt(double value)
    {
        (void)value;
        return false;
    }
    // The index of the series point nearest to the view position: by x, or in the plane (a circular
    // chart); the first of equally near points. -1 for an empty series or a view without chart.
    int nearestPointIndex(QtCharts::QLineSeries* series, const QPoint& pos, bool in_plane) const;

    const QGraphicsRectItem* selectionFrame() const { return _selection_frame.get(); }
    // Runs at the end of every theme change: a view whose plot area shows a drawn picture (a grid of
    // its own) draws it again over the theme's colours.
    virtual void themeApplied() {}
    // The plot-area and grid-line colours of the theme last applied; false before any.
    bool themeColours(QColor& plot_area, QColor& grid_line) const;
    // The scene rectangle of a shown proxy widget; empty for none or a hidden one.
    static QRectF shownSceneRect(const QGraphicsProxyWidget* proxy);

    qint32 _chart_arrange = -1;

private:
    std::unique_ptr<QGraphicsRectItem> _selection_frame;
    bool _is_selected = false;
    int _theme_index = -1;
};

} // namespace ZChart::Abstract
