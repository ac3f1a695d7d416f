#pragma once

#include "core/common/ISettingsRestorable.h"
#include "core/common/ITaggable.h"
#include "core/managers/ANotificationListener.h"

#include <QColor>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <memory>

class DeviceConnector;
class QTimer;

namespace Ui {
class MainWindow;
}

namespace Ui::Components {
class PageStackFit;
}

namespace ZChart::Abstract {
class AChartView;
}

// The application's one top-level window: the generated form with the page stack that every page
// controller drives, the chart grid, the title bar with the link, pause, screenshot and menu buttons, and
// the status bar.
class MainWindow : public QMainWindow,
                   public ZCore::ITaggable,
                   public ZCore::ISettingsRestorable,
                   public ZCore::ANotificationListener {
    Q_OBJECT
    Q_INTERFACES(ZCore::ITaggable)

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    QString tag() const override;

    // The form whose widgets the page controllers reach by member name.
    Ui::MainWindow* getUi() const { return _ui.get(); }
    // Builds a class page of the form in its place in the page stack and fits the stack to it; false when
    // the page was built already or is no class page.
    bool buildPage(QWidget* page);

    // Current index of the page stack.
    int getMenuPageIdx() const;
    // Shows the page when a loaded controller owns it, else the menu page.
    void openMenuPage(int page_idx);

    // The four views of the active preset, in preset order; null entries while a preset is changing.
    QList<ZChart::Abstract::AChartView*> getChartViews() const { return _chart_views_group; }
    ZChart::Abstract::AChartView* getSelectedChartView() const { return _selected_chart_view; }
    // Places, shows and switches the views by an arrangement of the active preset; an index outside the
    // preset's list is refused.
    void applyArrangementConfig(uint new_config_idx);

    // Test seams: delay of the stored view's selection after a restore, length of the screenshot flash.
    void setSelectionDelay(int milliseconds) { _selection_delay_ms = milliseconds; }
    void setScreenshotFlashDuration(int milliseconds) { _screenshot_flash_ms = milliseconds; }

    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

    void processNotification(const ZCore::NM::ZNotification& topic, const ZCore::TSome& payload) override;

signals:
    void signalSelectedNewChartView();
    // Emitted by the destructor once the chart views are gone and before the form and the pages go: whoever
    // keeps pointers into the form lets go of them.
    void signalTearingDown();
    void signalChangedArrangementConfig(uint new_config_idx);

public slots:
    void slotRetranslate();
    void slotUICInitialized();
    void slotPostDeviceStartup();
    void slotUIChangingPreset();
    void slotUIChangedPreset();
    void handleSelectedChartView();
    void slotToggleNavBar();
    void handleUserPauseScanToggle();
    void slotScanPause(bool is_paused);
    void slotUserScanPause(bool is_user_paused);
    void slotDoScreenshot();
    void slotCreateBugReport();
    void slotActivateWindow();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Looks of the connect button for each step of the link's life.
    enum class ELinkPainting { OPENING, OPEN, CLOSED, STARTED };

    void loadConnections();
    void initChartViews();
    // Deletes the chart views the window holds (placed now or by an earlier preset).
    void deleteChartViews();
    void applyPresetChartViews();
    void connectLinkPaintings();
    void connectThemeChanges();
    void paintLink(ELinkPainting painting);
    // Paints the connect button from the link state; runs from the zero-delay repaint timer.
    void repaintConnectButton();
    void initDeviceDirs();
    // Selects the view the last restore read, once its delay has passed.
    void selectRestoredView();
    // The active preset's default arrangement; 0 before a preset is active.
    quint32 defaultArrangement() const;

    std::unique_ptr<Ui::MainWindow> _ui;
    Ui::Components::PageStackFit* _page_fit = nullptr;
    DeviceConnector* _device_connector = nullptr;
    QList<ZChart::Abstract::AChartView*> _chart_views_group;
    ZChart::Abstract::AChartView* _selected_chart_view = nullptr;
    bool _menu_visible = true;
    uint _chart_arrangement_idx = uint(-1);
    QString _screenshot_subdir = QStringLiteral("screenshots");
    QString _screenshot_format = QStringLiteral("PNG");
    QString _screenshot_dir;
    QColor _default_button_color;
    // Zero-delay and single-shot: a palette, style or theme change repaints the connect button once, after
    // the change has been handled; owned by the window, so a pending repaint goes with it.
    QTimer* _repaint_timer = nullptr;
    // Single-shot: the delayed selection of the view a restore read (_restored_selection).
    QTimer* _selection_timer = nullptr;
    int _restored_selection = -1;
    int _selection_delay_ms = 500;
    int _screenshot_flash_ms = 1500;
    // Set by the first paint; the connector's port scan starts once that frame is out.
    bool _first_frame_painted = false;
};
