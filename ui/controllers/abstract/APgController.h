#pragma once

#include "core/common/ITaggable.h"
#include "ui/controllers/abstract/ZConnectionList.h"

#include <QObject>
#include <QString>

class MainWindow;
class QLabel;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace Ui {
class MainWindow;
}

namespace Controller::Abstract {

// Base of every page controller: the page's header row and menu button, their retranslation, and the
// load/unload cycle the UI configurator drives with the device class.
class APgController : public QObject, public ZCore::ITaggable {
    Q_OBJECT
    Q_INTERFACES(ZCore::ITaggable)

public:
    APgController(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id);
    ~APgController() override;

    QString tag() const override;

    virtual bool load();
    virtual bool unload();
    virtual void initDependencies();
    virtual void initPage();
    // For a page prepared after the UI configurator reported ready: runs what that report runs.
    void catchUpUICInitialized();

    void setPageVisible(bool visible);

    int pageIdx() const { return _page_idx; }
    QWidget* targetPage() const { return _target_page; }
    QPushButton* menuButton() const { return _menu_button; }
    QPushButton* backButton() const { return _back_button; }
    QLabel* headerLabel() const { return _header_label; }
    bool isLoaded() const { return _connections_loaded && _ui_connections_loaded; }

protected:
    virtual bool loadConnections();
    virtual bool unloadConnections();
    virtual bool loadUIConnections();
    virtual bool unloadUIConnections();
    virtual void loadResources();
    virtual void unloadResources();
    virtual void updatePageVisibility();
    virtual void refreshControls();
    // The menu button is usable exactly while CW mode is off.
    void enableMenuOutsideCWMode(bool cw_mode_enabled);
    // The window is tearing down: every pointer into its form is dropped, nothing of it is touched again.
    // Overrides drop what they keep of the form and call the base.
    virtual void releaseWindow();

public slots:
    virtual void slotOpenTargetPage();
    virtual void slotToMainMenu();
    virtual void slotRetranslate();
    virtual void slotUICInitialized();

protected:
    bool _connections_loaded = false;
    bool _ui_connections_loaded = false;
    bool _page_visible = false;
    QString _tag;
    MainWindow* _parent = nullptr;
    Ui::MainWindow* _ui = nullptr;
    QStackedWidget* _main_menu = nullptr;
    QPushButton* _menu_button = nullptr;
    QPushButton* _back_button = nullptr;
    QLabel* _header_label = nullptr;
    QString _page_header_tr_id;
    int _page_idx = -1;
    QWidget* _target_page = nullptr;
    // Place of the menu button in the menu: controllers in the order they were made, whenever their pages
    // are prepared.
    int _menu_order = 0;

    // Made by loadConnections / loadUIConnections (of this class and its subclasses) and dropped by the
    // base unloadConnections / unloadUIConnections.
    ZConnectionList _connections;
    ZConnectionList _ui_connections;

private:
    QMetaObject::Connection _uic_initialized;
    QMetaObject::Connection _window_teardown;
};

} // namespace Controller::Abstract
