#pragma once

#include "core/managers/dm/EDeviceOptions.h"

#include <QFont>
#include <QPointer>
#include <QVector>
#include <QWidget>

class QLabel;

namespace ZData::DS {
class ARangeSliced;
}

namespace ZData::Abstract {
class ASScanDeviceParams;
class ASVectorCalibration;
class ASweepDataScan;
} // namespace ZData::Abstract

namespace Ui::Components {

// The status-bar line of a vector mode's sweep settings: start, stop, points, bandwidth and, in red, the
// electrical delay mark. It follows the mode's services given to bindServices; the mode's indicator adds
// the correction-flag signal of its data scan.
class AScanParamsIndicator : public QWidget {
    Q_OBJECT

public:
    explicit AScanParamsIndicator(QWidget* parent = nullptr);
    ~AScanParamsIndicator() override;

    // "<mantissa> <prefix><unit>", the mantissa cut (not rounded) to two decimals.
    static QString formatValue(double value, const QString& unit);
    // The two-decimal cut of the mantissa, after removing the binary representation error of the value.
    static double cutToTwoDecimals(double mantissa);

public slots:
    void slotLangLoaded();
    void slotRangeUpdated();
    void slotChangedBandwidthIdx();
    void slotGotDeviceParams(ZData::EDeviceOptions option);
    void slotChangedElDelayValue();

protected:
    // Keeps and checks the services (mode: the prefix of the mode's member names in the check lines),
    // connects their signals and shows whether the electrical delay is applied.
    void bindServices(const QString& mode, ZData::Abstract::ASVectorCalibration* calib,
                      ZData::Abstract::ASweepDataScan* ds, ZData::Abstract::ASScanDeviceParams* dp);
    // A bit of the data scan's correction flags changed.
    void postProcessChanged(quint16 changing_pp);

    void retranslateTitles();
    void updateRangeLabels();
    // An index outside the list leaves the label as it was.
    void updateBandwidthLabel();
    void updateElDelayMark();
    void setValueLabel(QLabel* target_label_value, double value, const QString& unit);

    ZData::Abstract::ASVectorCalibration* _calib = nullptr;
    ZData::Abstract::ASweepDataScan* _ds = nullptr;
    // The slicer goes with the service's resources, which may unload before this indicator.
    QPointer<ZData::DS::ARangeSliced> _ds_range;
    ZData::Abstract::ASScanDeviceParams* _dp = nullptr;
    QString _mode;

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
