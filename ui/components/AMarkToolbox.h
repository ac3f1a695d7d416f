#pragma once

#include "core/common/IObjectPoolItem.h"

#include <QColor>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Ui::Components {

class ClampedLineEdit;
class ZDoubleValidator;

// The widgets of one row of a markers page: the mark button, the mark type, the position field with its
// unit, and behind the configure button a settings group (remove, series, reference, delta, coupled,
// colours). What the row binds to is left to the mode's toolbox; the settings group is closed whenever
// the row is shown or hidden.
class AMarkToolbox : public QWidget, public ZCore::IObjectPoolItem {
    Q_OBJECT

public:
    explicit AMarkToolbox(int number, QWidget* parent = nullptr);
    ~AMarkToolbox() override;

    void setVisible(bool visible) override;

    // A series list of marks back to its live entry alone, selected, without signals; a list holding
    // nothing more is left as it is.
    static void resetSeriesList(QComboBox* series);

    int number() const { return _number; }
    bool isSettingsShown() const { return _settings_shown; }

    QPushButton* markButton() const { return _btn_mark; }
    QPushButton* removeButton() const { return _btn_remove; }
    QPushButton* configureButton() const { return _btn_configure; }
    QComboBox* markTypeCombo() const { return _comb_mark_type; }
    QComboBox* seriesCombo() const { return _comb_select_series; }
    ClampedLineEdit* positionField() const { return _le_mark_pos; }
    const ZDoubleValidator* positionValidator() const { return _pos_validator; }
    QLabel* unitsLabel() const { return _l_units; }
    QCheckBox* refBox() const { return _cb_ref; }
    QCheckBox* deltaBox() const { return _cb_delta; }
    QCheckBox* chainedBox() const { return _cb_chained; }
    QPushButton* defaultColorButton() const { return _btn_color_default; }
    QPushButton* selectedColorButton() const { return _btn_color_selected; }
    QPushButton* resetColorsButton() const { return _btn_colors_reset; }

public slots:
    virtual void slotRetranslate();
    // Opens the settings group of a shown row; closes it otherwise.
    void slotConfigurePressed();

protected:
    static QLabel* createLabel(QWidget* parent, const QString& text);

    void showSettings(bool shown);
    // The texts that do not depend on the bound mark.
    void retranslateFixedTexts();
    // The series entries: entry 0 is the live series, entry n stored trace n - 1. Written without signals.
    void appendSeriesEntry(const QString& name);
    void removeSeriesEntry(int trace_index);
    void resetSeriesEntries();
    void setSeriesEntry(int series_index);
    // Delta mode shows the offset with its sign and takes -9999 .. 9999.
    void setDeltaMode(bool delta);
    void setPositionLimits(double bottom, double top);
    static void setCheckBox(QCheckBox* box, bool enabled, bool checked);

    const int _number;
    QVBoxLayout* _main_layout = nullptr;
    QVBoxLayout* _settings_layout = nullptr;
    QHBoxLayout* _top_row_layout = nullptr;
    QHBoxLayout* _series_row_layout = nullptr;
    QLabel* _l_units = nullptr;
    QLabel* _l_series = nullptr;
    ZDoubleValidator* _pos_validator = nullptr;
    ClampedLineEdit* _le_mark_pos = nullptr;
    // 0: absolute position, 1: offset from the reference mark.
    quint16 _mode = 0;
    QPushButton* _btn_mark = nullptr;
    QPushButton* _btn_remove = nullptr;
    QPushButton* _btn_configure = nullptr;
    QGroupBox* _gb_settings = nullptr;
    QComboBox* _comb_mark_type = nullptr;
    QComboBox* _comb_select_series = nullptr;
    QCheckBox* _cb_ref = nullptr;
    QCheckBox* _cb_delta = nullptr;
    QCheckBox* _cb_chained = nullptr;
    QVBoxLayout* _colors_layout = nullptr;
    QLabel* _l_colors_title = nullptr;
    QLabel* _l_color_default = nullptr;
    QLabel* _l_color_selected = nullptr;
    QPushButton* _btn_color_default = nullptr;
    QPushButton* _btn_color_selected = nullptr;
    QPushButton* _btn_colors_reset = nullptr;
    // Shown on the mark button while no mark is bound.
    QColor _base_color;
    bool _settings_shown = false;
    bool _is_selected = false;

private:
    void initUi();
    // Wide enough for the widest text the position's limits give.
    void fitPositionWidth();
};

} // namespace Ui::Components
