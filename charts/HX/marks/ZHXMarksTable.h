#pragma once

#include "core/common/IComponentSettings.h"
#include "core/common/ITaggable.h"

#include <QFont>
#include <QRect>
#include <QVector>
#include <QWidget>

class QLabel;

namespace ZChart::HX {

class ZHXChartView;
class ZHXMark;
class ZHXMarksStore;

// The panel in the top-right corner of a two-port chart view's plot area that lists the view's marks with
// their values, in a fixed-pitch font. It also moves the marks that follow the data (minimum, maximum, DTF
// peak) after each sweep or range change.
class ZHXMarksTable : public QWidget, public ZCore::ITaggable, public ZCore::IComponentSettings {
    Q_OBJECT
    Q_INTERFACES(ZCore::ITaggable ZCore::IComponentSettings)

public:
    static constexpr quint16 DEFAULT_FONT_SIZE = 9;
    // Profile sizes outside these points are clamped to them.
    static constexpr quint16 MIN_FONT_SIZE = 6;
    static constexpr quint16 MAX_FONT_SIZE = 32;
    // The table is this many "w" of its font wide.
    static constexpr int WIDTH_CHARS = 22;

    explicit ZHXMarksTable(ZHXChartView* chart_view);
    ~ZHXMarksTable() override;

    QString tag() const override;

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
    void slotMarkCreated(int new_mark_index);
    void slotMarkRemoving(int removing_mark_index);
    void slotMarksListBecameEmpty();

private:
    void setupUi();
    void applyTextColour();
    // The chart's plot area in view coordinates; the whole view while the chart has none.
    QRect area() const;
    // Puts a mark that follows the data on its new point; with restore_others the other marks find their
    // stored frequency or distance again.
    void relocate(ZHXMark* mark, QVector<QVector<int>>& peaks, bool restore_others) const;

    ZHXChartView* _chart_view;
    ZHXMarksStore* _marks_store;
    qint32 _margin_h = 10;
    qint32 _margin_v = 10;
    QLabel* _label = nullptr;
    quint16 _font_size = DEFAULT_FONT_SIZE;
    QFont _font;
    qint32 _theme = 1;
};

} // namespace ZChart::HX
