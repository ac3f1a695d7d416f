#pragma once

#include "core/managers/MLocalization.h"
#include "core/services/abstract/ASCalibration.h"
#include "core/services/abstract/ASDataScan.h"

#include <QFont>
#include <QWidget>
#include <type_traits>

class QLabel;
class QProgressBar;

namespace Ui::Components {

// The status-bar widget of a vector mode that tells what the measurement machinery does: a state word
// and a bar that fills once per sweep. The mode's indicator connects its services with connectAll.
class AProcessIndicator : public QWidget {
    Q_OBJECT

public:
    enum EProcessIndicatorState : qint16 {
        IDLE = 0,
        SCAN = 1,
        CALIB = 2,
        REQUEST_CALIB = 3,
        SEND_CALIB = 4,
        GENERATOR = 5,
    };

    AProcessIndicator(ZData::Abstract::ASCalibration* calib, ZData::Abstract::ASDataScan* ds,
                      QWidget* parent = nullptr);

    qint16 state() const { return _state; }
    QLabel* stateLabel() const { return _state_label; }
    QProgressBar* progressBar() const { return _progress_bar; }

    void updateStateText();

public slots:
    void slotLangLoaded();
    void slotStartedCalibration();
    void slotFinishedCalibration();
    void slotInitRequestCalibData();
    void slotInitSendCalibData();
    void slotFinishedSendCalibData();
    void slotUserScanPause(bool is_paused);
    void slotReportScanProgress(ushort job_percent);
    void slotChangedUseCWMode(bool cw_mode_enabled);
    void slotSerialPortDisconnected();
    void slotScanPause(bool is_paused);

protected:
    // Transfer announces signalInitRequestCalibData, and the send signals when the mode writes calibrations
    // to the instrument; Scan is the mode's data scan service with its progress and CW-mode signals. A null
    // sender leaves its connections out. mode: the prefix of the mode's member names in the check lines.
    template <typename Transfer, typename Scan>
    void connectAll(const QString& mode, Transfer* transfer, Scan* scan)
    {
        checkServices(mode);
        connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
                &AProcessIndicator::slotLangLoaded);
        if (_calib) {
            connect(_calib, &ZData::Abstract::ASCalibration::signalStartedCalibration, this,
                    &AProcessIndicator::slotStartedCalibration);
            connect(_calib, &ZData::Abstract::ASCalibration::signalFinishedCalibration, this,
                    &AProcessIndicator::slotFinishedCalibration);
        }
        if (transfer)
            connect(transfer, &Transfer::signalInitRequestCalibData, this,
                    &AProcessIndicator::slotInitRequestCalibData);
        if constexpr (HasSendSignals<Transfer>::value) {
            if (transfer) {
                connect(transfer, &Transfer::signalInitSendCalibData, this,
                        &AProcessIndicator::slotInitSendCalibData);
                connect(transfer, &Transfer::signalFinishedSendCalibData, this,
                        &AProcessIndicator::slotFinishedSendCalibData);
            }
        }
        if (scan) {
            connect(scan, &ZData::Abstract::ASDataScan::signalUserScanPause, this,
                    &AProcessIndicator::slotUserScanPause);
            connect(scan, &ZData::Abstract::ASDataScan::signalScanPause, this,
                    &AProcessIndicator::slotScanPause);
            connect(scan, &Scan::signalReportScanProgress, this, &AProcessIndicator::slotReportScanProgress);
            connect(scan, &Scan::signalChangedUseCWMode, this, &AProcessIndicator::slotChangedUseCWMode);
        }
        connectLinkClosed();
    }

    template <typename T, typename = void> struct HasSendSignals : std::false_type {
    };
    template <typename T>
    struct HasSendSignals<
        T, std::void_t<decltype(&T::signalInitSendCalibData), decltype(&T::signalFinishedSendCalibData)>>
        : std::true_type {
    };

    void checkServices(const QString& mode) const;
    // Every way the instrument's link can end shows idle.
    void connectLinkClosed();

    ZData::Abstract::ASCalibration* _calib = nullptr;
    ZData::Abstract::ASDataScan* _ds = nullptr;

private:
    void initUi();
    void enterState(EProcessIndicatorState state);

    QFont _label_font;
    QFont _bar_font;
    QLabel* _state_label = nullptr;
    QProgressBar* _progress_bar = nullptr;
    qint16 _state = -1;
    // IDLE shows the user's pause; any other state, or IDLE for another reason, clears it.
    bool _paused_by_user = false;
};

} // namespace Ui::Components
