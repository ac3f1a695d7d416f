#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPair>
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
// writes the letters in updateText. While the link is down the user's calibration only waits to be
// restored: the line keeps its letters, in grey, until the calibration service has finished with the
// instrument that came back, instead of the stand-in the cleared service would give.
class ACalibIndicator : public QWidget {
    Q_OBJECT

public:
    explicit ACalibIndicator(::MainWindow* parent);
    ~ACalibIndicator() override;

    // The line's large bold letters.
    static QFont lineFont();

    // Match state of a calibration range (ZData::TScanRange): white for not compared or the same range,
    // light blue inside, red outside, yellow for anything else.
    QColor colorForMatchState(quint8 match_state) const;

    QTextEdit* textEdit() const { return _text; }
    virtual void updateText() = 0;
    // The user's calibration waits for the link to come back.
    bool isWaiting() const { return _waiting; }

public slots:
    void slotLangLoaded();
    // Redraws the line: the mode's letters, or the waiting ones.
    void refresh();

protected:
    // Checks the services and the window (mode: the prefix of the mode's member names in the check lines),
    // builds the line and redraws it on every range-match update of the calibration service. The subclass
    // calls it once its members are set.
    void bindCalibration(const QString& mode, ZData::Abstract::ASVectorCalibration* calib, const void* ds);
    void initUi();
    void clearText();
    void appendText(const QString& text, const QColor& colour);
    // A text that names no calibration of the user's ("Factory", "No calibration").
    void appendStandIn(const QString& text);
    // "S", "O", "L" for the reflection standards among the calibration type bits, in that order.
    void appendReflectionStandards(quint8 calib_type, const QColor& colour);

    QWidget* _parent = nullptr;
    Ui::MainWindow* _ui = nullptr;
    const QColor _inside_range_color{137, 186, 232};
    const QColor _outside_range_color{Qt::red};
    const QColor _same_range_color{Qt::white};
    const QColor _waiting_color{Qt::gray};
    QFont _font;
    QTextEdit* _text = nullptr;

private:
    void slotLinkClosing();
    void slotLinkClosed();
    void slotCalibrationFinished();

    using Pieces = QList<QPair<QString, QColor>>;
    // What the last draw wrote, and whether it was the user's calibration.
    Pieces _shown;
    bool _shown_is_user = false;
    // The user's calibration the line showed as the link began to close; empty when it showed a stand-in.
    Pieces _user_pieces;
    bool _waiting = false;
};

} // namespace Ui::Components
