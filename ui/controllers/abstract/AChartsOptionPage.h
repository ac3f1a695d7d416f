#pragma once

#include "core/common/IFactoryMethod.h"
#include "core/common/ITaggable.h"

#include <QString>
#include <QWidget>

class MainWindow;
class QDoubleSpinBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QShowEvent;

namespace ZChart::Abstract {
class AChartView;
} // namespace ZChart::Abstract

namespace Controller::Abstract {

// Option page of one chart type on a charts page. This base serves the types without options ("No
// settings available."); the modes bind the selected view of their own class and the specialised pages
// edit it. A page follows the main window's selection and the language by itself and re-reads its values
// whenever it is shown. Hidden until the charts page shows it.
class AChartsOptionPage : public QWidget, public ZCore::IFactoryMethod, public ZCore::ITaggable {
    Q_OBJECT
    Q_INTERFACES(ZCore::ITaggable)

public:
    AChartsOptionPage(::MainWindow* main_window, const QString& tag);
    ~AChartsOptionPage() override;

    QString tag() const override;
    // initUi, then loadConnections; the texts are set at once.
    void initFactoryMethods() override;

    // A label styled "font-size: <point_size>pt".
    static QLabel* createLabel(const QString& text, Qt::Alignment alignment, int point_size);

    // Limits of an option spin box.
    struct SpinRange {
        double min;
        double max;
        double step;
        int decimals;
    };
    // The layout pieces every option page is made of: a centred 16 pt title, a left-aligned 14 pt label,
    // the page's grid and its rows (no margins, spacing 6), and a 14 pt spin box with "." as its decimal
    // point whatever the system's locale.
    static QLabel* createTitleLabel();
    static QLabel* createFieldLabel();
    static QGridLayout* createGridLayout();
    static QHBoxLayout* createRowLayout();
    static QDoubleSpinBox* createSpinBox();
    static void setSpinRange(QDoubleSpinBox* box, const SpinRange& range);
    // A row of the page's grid in column 0: the title alone, or a name, a stretch, the control and, when
    // given, its unit.
    static QHBoxLayout* addTitleRow(QGridLayout* grid, int row, QLabel* title);
    static QHBoxLayout* addValueRow(QGridLayout* grid, int row, QLabel* name, QWidget* control,
                                    QLabel* unit = nullptr);
    // Both boxes at their natural size, then both at the wider width.
    static void matchWidths(QDoubleSpinBox* first, QDoubleSpinBox* second);

    virtual void initUi();
    // The language and the window's selection; made once however many subclasses call up to it.
    virtual void loadConnections();
    // Write the controls into the view, read them back, and set what depends on them; nothing while no
    // view is bound.
    virtual void applyValues();
    virtual void refreshValues();
    virtual void updateControls();

public slots:
    virtual void slotRetranslate();

protected:
    virtual void retranslate();
    // Takes the main window's selected view when it is of the page's class, else none.
    virtual void bindSelectedChartView() = 0;
    // The main window's selected view, of any class; null without one.
    ZChart::Abstract::AChartView* selectedChartView() const;
    void showEvent(QShowEvent* event) override;

    QLabel* _no_settings_label = nullptr;
    QString _tag;
    ::MainWindow* _main_window = nullptr;

private:
    bool _base_connected = false;
};

} // namespace Controller::Abstract
