#pragma once

#include "core/common/IComponentSettings.h"
#include "core/common/ITaggable.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

class QLabel;

namespace ZChart::Abstract {
class AChartView;
}

namespace ZChart::Marks {

// The panel in the top-right corner of a chart view's plot area that lists the view's marks with
// their values, in a fixed-pitch font. The mode's table gives the rows and moves the marks that follow the
// data (minimum, maximum, DTF peak) after each sweep or range change.
class AMarksTable : public QWidget, public ZCore::ITaggable, public ZCore::IComponentSettings {
    Q_OBJECT
    Q_INTERFACES(ZCore::ITaggable ZCore::IComponentSettings)

public:
    static constexpr quint16 DEFAULT_FONT_SIZE = 9;
    // Profile sizes outside these points are clamped to them.
    static constexpr quint16 MIN_FONT_SIZE = 6;
    static constexpr quint16 MAX_FONT_SIZE = 32;
    // The table is at least this many "w" of its font wide, and wide enough for its text.
    static constexpr int WIDTH_CHARS = 22;
    // Pixels beside the label's text: its left margin, the scroll bar and the frame.
    static constexpr int TEXT_CHROME = 10;

    ~AMarksTable() override;

    void generateDefaultSettings(ZCore::ZSettings* settings) override;
    void saveSettings(ZCore::ZSettings* settings) override;
    void restoreSettings(ZCore::ZSettings* settings) override;

    // 0 light, 1 dark: the colour of the text.
    void setTheme(int theme);
    int getTheme() const { return _theme; }
    quint16 getFontSize() const { return _font_size; }
    const QFont& getFont() const { return _font; }
    QLabel* getLabel() const { return _label; }

    void applyFontSize();
    // The marks' label texts one under the other.
    void refreshRows();
    // Moves the marks that follow the data after new data, refreshes the rows and announces it.
    void updateMarks();
    // Moves the marks after the scan range changed.
    void relocateMarks();
    void updateHeight();
    void updatePosition();

signals:
    void signalMarksUpdatedPos();

public slots:
    void slotLangLoaded();
    void slotMarkUpdated();
    void slotMarkChangedPos();
    void slotMarkRemoving(int removing_mark_index);
    void slotMarksListBecameEmpty();

protected:
    // Without a parent: the view's proxy widget owns the table. Hidden until it lists a mark.
    explicit AMarksTable(Abstract::AChartView* chart_view);

    // The label texts of the marks, in order.
    virtual QString rowsText() const = 0;
    // Puts the marks that follow the data on their points; after_data: new data came, a mark that moved
    // announces it; otherwise the range changed and the other marks find their stored value again.
    virtual void relocateAll(bool after_data) = 0;

    // The mode's qualified class name, for log steps.
    virtual const char* scope() const = 0;
    void logStep(const char* step) const;
    // The narrowest the table gets: 22 "w" of its font.
    virtual int narrowestWidth() const;

private:
    void setupUi();
    void updateWidth();
    void applyTextColour();
    // The chart's plot area in view coordinates; the whole view while the chart has none.
    QRect area() const;

    Abstract::AChartView* _chart_view;
    qint32 _margin_h = 10;
    qint32 _margin_v = 10;
    QLabel* _label = nullptr;
    quint16 _font_size = DEFAULT_FONT_SIZE;
    QFont _font;
    qint32 _theme = 1;
};

} // namespace ZChart::Marks
