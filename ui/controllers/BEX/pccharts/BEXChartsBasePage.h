#pragma once

#include "core/common/IFactoryMethod.h"
#include "core/common/ITaggable.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class MainWindow;
class QLabel;
class QShowEvent;

namespace ZChart::BEX {
class ZBEXChartView;
}

namespace Ui::BEX::PgCharts_Page {

// Option page of a chart-only chart type on the charts page; this one only says that the type has no
// settings. It follows the main window's selected view and the language by itself; hidden until the
// charts page shows it.
class BEXChartsBasePage : public QWidget, public ZCore::IFactoryMethod, public ZCore::ITaggable {
    Q_OBJECT

public:
    BEXChartsBasePage(::MainWindow* main_window, const QString& page_name);

    QString tag() const override;
    // Builds the widgets, makes the connections and sets the texts.
    void initFactoryMethods() override;

    virtual void initUi();
    virtual void loadConnections();

public slots:
    virtual void slotRetranslate();

public:
    virtual void applyValues();
    virtual void refreshValues();
    virtual void updateControls();

    // The main window's selected view when it is a chart-only view, else null.
    ZChart::BEX::ZBEXChartView* chartView() const;

protected:
    virtual void retranslate();
    void showEvent(QShowEvent* event) override;

    void bindSelectedChartView();

    QLabel* _info_label = nullptr;
    QString _tag;
    ::MainWindow* _main_window = nullptr;
    QPointer<ZChart::BEX::ZBEXChartView> _chart_view;
};

} // namespace Ui::BEX::PgCharts_Page
