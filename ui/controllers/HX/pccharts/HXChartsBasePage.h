#pragma once

#include "core/common/IFactoryMethod.h"
#include "core/common/ITaggable.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class MainWindow;
class QLabel;
class QShowEvent;

namespace ZChart::HX {
class ZHXChartView;
}

namespace Ui::HX::PgCharts_Page {

// Option page of one two-port chart type on the charts page. This base serves the types without options
// ("No settings available."); the specialised pages edit the selected view's chart configuration. A page
// follows the main window's selected view and the language by itself, and re-reads the configuration
// whenever it is shown. Hidden until the charts page shows it.
class HXChartsBasePage : public QWidget, public ZCore::IFactoryMethod, public ZCore::ITaggable {
    Q_OBJECT

public:
    // page_name ends the tag: "HXCharts_Page::<page_name>".
    HXChartsBasePage(::MainWindow* main_window, const QString& page_name);
    ~HXChartsBasePage() override;

    QString tag() const override;
    // initUi, then loadConnections; the texts are set at once.
    void initFactoryMethods() override;

    // A label styled "font-size: <point_size>pt".
    static QLabel* createLabel(const QString& text, Qt::Alignment alignment, int point_size);

    // The view whose configuration the page edits; null until a two-port view is selected.
    ZChart::HX::ZHXChartView* chartView() const;

    // Write the controls into the view's configuration, read them back, and set what depends on them;
    // nothing while no view is bound.
    virtual void applyValues();
    virtual void refreshValues();
    virtual void updateControls();

public slots:
    virtual void slotRetranslate();

protected:
    virtual void initUi();
    // The language and the window's selection; made once however many subclasses call up to it.
    virtual void loadConnections();
    virtual void retranslate();

    void showEvent(QShowEvent* event) override;

    QLabel* _no_settings_label = nullptr;
    QString _tag;
    ::MainWindow* _main_window = nullptr;
    QPointer<ZChart::HX::ZHXChartView> _chart_view;

private:
    void bindSelectedChartView();

    bool _base_connected = false;
};

} // namespace Ui::HX::PgCharts_Page
