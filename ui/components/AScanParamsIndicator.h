#pragma once

#include <QFont>
#include <QVector>
#include <QWidget>

class QLabel;

namespace ZData::DS {
class ARangeSliced;
}

namespace Ui::Components {

// The status-bar line of a vector mode's sweep settings: start, stop, points, bandwidth and, in red, the
// electrical delay mark. The mode's indicator owns the services and calls the updates below.
class AScanParamsIndicator : public QWidget {
    Q_OBJECT

public:
    explicit AScanParamsIndicator(QWidget* parent = nullptr);
    ~AScanParamsIndicator() override;

    // "<mantissa> <prefix><unit>", the mantissa cut (not rounded) to two decimals.
    static QString formatValue(double value, const QString& unit);
    // The two-decimal cut of the mantissa, after removing the binary representation error of the value.
    static double cutToTwoDecimals(double mantissa);

protected:
    void retranslateTitles();
    void updateRangeLabels(const ZData::DS::ARangeSliced* range);
    // An index outside the list leaves the label as it was.
    void updateBandwidthLabel(const QVector<float>& bandwidths, int index);
    void updateElDelayMark(bool applied);
    void setValueLabel(QLabel* target_label_value, double value, const QString& unit);

    QFont _indicator_font;
    QLabel* _start_title = nullptr;
    QLabel* _start_value = nullptr;
    QLabel* _stop_title = nullptr;
    QLabel* _stop_value = nullptr;
    QLabel* _points_title = nullptr;
    QLabel* _points_value = nullptr;
    QLabel* _bw_title = nullptr;
    QLabel* _bw_value = nullptr;
    QLabel* _el_delay_separator = nullptr;
    QLabel* _el_delay_mark = nullptr;

private:
    void initUi();
    QLabel* makeLabel(const QColor& colour);
};

} // namespace Ui::Components
