#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

class MainWindow;
class QTextEdit;

namespace Ui {
class MainWindow;
}

namespace ZData::Abstract {
class ASVectorCalibration;
}

namespace Ui::Components {

// The status-bar line of a vector mode that names the standards of the active calibration in large bold
// letters, each coloured by how the scan range fits the range it was measured on. The mode's indicator
// writes the letters in updateText.
class ACalibIndicator : public QWidget {
    Q_OBJECT

public:
    explicit ACalibIndicator(::MainWindow* parent);
    ~ACalibIndicator() override;

    // Match state of a calibration range (ZData::TScanRange): white for not compared or the same range,
    // light blue inside, red outside, yellow for anything else.
    QColor colorForMatchState(quint8 match_state) const;

    QTextEdit* textEdit() const { return _text; }
    virtual void updateText() = 0;

public slots:
    void slotLangLoaded();

protected:
    // Checks the services and the window (mode: the prefix of the mode's member names in the check lines),
    // builds the line and redraws it on every range-match update of the calibration service. The subclass
    // calls it once its members are set.
    void bindCalibration(const QString& mode, ZData::Abstract::ASVectorCalibration* calib, const void* ds);
    void initUi();
    void clearText();
    void appendText(const QString& text, const QColor& colour);
    // "S", "O", "L" for the reflection standards among the calibration type bits, in that order.
    void appendReflectionStandards(quint8 calib_type, const QColor& colour);

    QWidget* _parent = nullptr;
    Ui::MainWindow* _ui = nullptr;
    const QColor _inside_range_color{137, 186, 232};
    const QColor _outside_range_color{Qt::red};
    const QColor _same_range_color{Qt::white};
    QFont _font;
    QTextEdit* _text = nullptr;
};

} // namespace Ui::Components
