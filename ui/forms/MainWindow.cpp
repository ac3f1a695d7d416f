#include "ui/forms/MainWindow.h"
#include "ui_MainWindow.h"

#include "charts/abstract/AChartView.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/common/modules/UI.h"
#include "core/configurator/ASConnector.h"
#include "core/configurator/AppConfigPreset.h"
#include "core/configurator/AppConfigurator.h"
#include "core/configurator/ServicesRepo.h"
#include "core/managers/MConnection.h"
#include "core/managers/MDevice.h"
#include "core/managers/MLocalization.h"
#include "core/managers/MNotify.h"
#include "core/managers/MSettings.h"
#include "core/managers/dm/EDeviceTypes.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/dm/TcpLink.h"
#include "core/services/abstract/ASDataScan.h"
#include "ui/configurator/PgControllersRepo.h"
#include "ui/configurator/UIConfigurator.h"
#include "ui/forms/BugReport.h"
#include "ui/forms/DeviceConnector.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QTimer>

namespace {

namespace UiModule = ZCore::UtilityModules::UI;

// Topic of the chart arrangement updates.
constexpr ZCore::NM::ZNotification ARRANGEMENT_TOPIC(ZCore::NM::ZNotification::ECategory::UI, 0);

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent, Qt::WindowFlags()), _ui(std::make_unique<Ui::MainWindow>()),
      _device_connector(new DeviceConnector(this)), _repaint_timer(new QTimer(this))
{
    _repaint_timer->setSingleShot(true);
    _repaint_timer->setInterval(0);
    connect(_repaint_timer, &QTimer::timeout, this, &MainWindow::repaintConnectButton);

    ZCore::Utility::logLine(tag(), QtInfoMsg, QStringLiteral(">> finishing UI setup.."));
    _ui->setupUi(this);
    _default_button_color = _ui->b_do_screenshot->palette().color(QPalette::Button);
    // Enabled again only when a data scan service reports that it runs.
    _ui->b_toggle_scan_pause->setEnabled(false);
    UiModule::setButtonColor(_ui->b_toggle_scan_pause, Qt::gray);
    setWindowState(windowState() | Qt::WindowActive);
    loadConnections();
    setWindowIcon(QIcon(QStringLiteral(":/app_icon")));
    // The device name label and the screenshot folder are set before any instrument is connected.
    slotPostDeviceStartup();
    show();
}

MainWindow::~MainWindow()
{
    delete _device_connector;
    _device_connector = nullptr;
    _selected_chart_view = nullptr;
    _chart_views_group.clear();
    _ui.reset();
}

QString MainWindow::tag() const
{
    static const QString name = QStringLiteral("MainWindow");
    return name;
}

int MainWindow::getMenuPageIdx() const
{
    return _ui->nav_bar_menu->currentIndex();
}

void MainWindow::openMenuPage(int page_idx)
{
    if (page_idx == 0) {
        _ui->nav_bar_menu->setCurrentIndex(0);
        return;
    }
    // A page of a class that is not loaded is refused: the configurator answers with the menu page.
    const uint shown = UI::UIConfigurator::instance().getLoadedPageIdx(uint(page_idx));
    _ui->nav_bar_menu->setCurrentIndex(int(shown));
}

void MainWindow::loadConnections()
{
    Z_ASSERT((_device_connector) != nullptr);

    connect(_ui->b_do_screenshot, &QPushButton::released, this, &MainWindow::slotDoScreenshot);
    if (_device_connector)
        connect(_ui->b_connect_device, &QPushButton::released, _device_connector, &QDialog::open);
    connect(_ui->b_toggle_menu, &QPushButton::released, this, &MainWindow::slotToggleNavBar);
    connect(_ui->b_send_bugreport, &QPushButton::released, this, &MainWindow::slotCreateBugReport);

    connectLinkPaintings();

    ZCore::MSettings& settings = ZCore::MSettings::instance();
    connect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this,
            &MainWindow::generateDefaultSettings);
    connect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &MainWindow::saveSettings);
    connect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &MainWindow::restoreSettings);
    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &MainWindow::slotRetranslate);
    connect(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished, this,
            &MainWindow::slotPostDeviceStartup);

    UI::UIConfigurator& ui_configurator = UI::UIConfigurator::instance();
    // One-shot: the grid is filled once, when the configurator first reports it is ready.
    auto initialized = std::make_shared<QMetaObject::Connection>();
    *initialized =
        connect(&ui_configurator, &UI::UIConfigurator::signalInitialized, this, [this, initialized] {
            disconnect(*initialized);
            slotUICInitialized();
        });
    connect(&ui_configurator, &UI::UIConfigurator::signalChangingPreset, this,
            &MainWindow::slotUIChangingPreset);
    connect(&ui_configurator, &UI::UIConfigurator::signalChangedPreset, this,
            &MainWindow::slotUIChangedPreset);

    connectThemeChanges();

    connect(_ui->b_toggle_scan_pause, &QPushButton::released, this, &MainWindow::handleUserPauseScanToggle);

    const ZCore::Connector::ASConnector<ZData::Abstract::ASDataScan> scans(ServicesRepo::dataScanList());
    scans.connect(&ZData::Abstract::ASDataScan::signalScanPause, this, &MainWindow::slotScanPause);
    scans.connect(&ZData::Abstract::ASDataScan::signalUserScanPause, this, &MainWindow::slotUserScanPause);

    ZCore::MNotify::instance().subscribe(ARRANGEMENT_TOPIC, this);
}

void MainWindow::connectLinkPaintings()
{
    using ZData::DM::SerialPort;
    using ZData::DM::TcpLink;
    SerialPort& port = SerialPort::instance();
    TcpLink& link = TcpLink::instance();
    ZData::MConnection& connection = ZData::MConnection::instance();

    const auto painter = [this](ELinkPainting painting) { return [this, painting] { paintLink(painting); }; };
    connect(&port, &SerialPort::signalOpening, this, painter(ELinkPainting::OPENING));
    connect(&port, &SerialPort::signalOpened, this, painter(ELinkPainting::OPEN));
    connect(&link, &TcpLink::signalOpening, this, painter(ELinkPainting::OPENING));
    connect(&link, &TcpLink::signalOpened, this, painter(ELinkPainting::OPEN));
    // A lost link also ends in its closed signal; only the connector follows signalLost.
    connect(&link, &TcpLink::signalClosed, this, painter(ELinkPainting::CLOSED));
    connect(&port, &SerialPort::signalClosed, this, painter(ELinkPainting::CLOSED));
    connect(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished, this,
            painter(ELinkPainting::STARTED));
    connect(&connection, &ZData::MConnection::signalReconnecting, this, painter(ELinkPainting::OPENING));
    connect(&connection, &ZData::MConnection::signalFailedToReconnect, this, painter(ELinkPainting::CLOSED));
}

void MainWindow::connectThemeChanges()
{
    // The shared controllers are built after the window, so at start-up there is none to follow yet.
    QObject* settings_page = nullptr;
    for (QObject* controller : UI::UIConfig::PgControllersRepo::instance().getSharedControllers()) {
        if (controller && controller->inherits("Controller::Shared::PCShSettings")) {
            settings_page = controller;
            break;
        }
    }
    if (!settings_page)
        return;
    // By signature: the window is built before the page controllers and does not depend on their classes.
    connect(settings_page, SIGNAL(signalThemeChanged(int)), _repaint_timer, SLOT(start()));
    for (QObject* view : qAsConst(_chart_views_group))
        connect(settings_page, SIGNAL(signalThemeChanged(int)), view, SLOT(slotThemeChanged(int)));
}

void MainWindow::paintLink(ELinkPainting painting)
{
    switch (painting) {
    case ELinkPainting::OPENING:
        _ui->b_connect_device->setIcon(QIcon(QStringLiteral(":/ui/refresh")));
        UiModule::setButtonColor(_ui->b_connect_device, Qt::yellow);
        break;
    case ELinkPainting::OPEN:
        _ui->b_connect_device->setIcon(QIcon(QStringLiteral(":/ui/connected")));
        UiModule::setButtonColor(_ui->b_connect_device, Qt::green);
        break;
    case ELinkPainting::CLOSED:
        _ui->b_connect_device->setIcon(QIcon(QStringLiteral(":/ui/disconnected")));
        UiModule::setButtonColor(_ui->b_connect_device, Qt::red);
        _ui->b_toggle_scan_pause->setEnabled(false);
        UiModule::setButtonColor(_ui->b_toggle_scan_pause, Qt::gray);
        break;
    case ELinkPainting::STARTED:
        UiModule::setButtonColor(_ui->b_connect_device, Qt::green);
        break;
    }
}

void MainWindow::repaintConnectButton()
{
    Z_ASSERT((_ui) != nullptr);
    if (!_ui)
        return;
    Z_ASSERT((_ui->b_connect_device) != nullptr);
    if (!_ui->b_connect_device)
        return;
    const bool is_open =
        ZData::DM::TcpLink::instance().isOpen() || ZData::DM::SerialPort::instance().port().isOpen();
    _ui->b_connect_device->setIcon(
        QIcon(is_open ? QStringLiteral(":/ui/connected") : QStringLiteral(":/ui/disconnected")));
    UiModule::setButtonColor(_ui->b_connect_device, is_open ? Qt::green : Qt::red);
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    switch (event->type()) {
    case QEvent::ApplicationPaletteChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        _repaint_timer->start();
        break;
    default:
        break;
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    ZCore::Utility::logLine(tag(), QtInfoMsg, QStringLiteral(">> closing application.."));
    ZCore::MSettings::instance().unloadSettings();
    QApplication::closeAllWindows();
    QMainWindow::closeEvent(event);
}

void MainWindow::slotRetranslate()
{
    QComboBox* theme = _ui->comb_sh_settings_theme;
    const int theme_idx = theme->currentIndex();
    // Blocked across the retranslation too: the form resets the selector to its first entry.
    const bool was_blocked = theme->blockSignals(true);
    _ui->retranslateUi(this);
    theme->setCurrentIndex(theme_idx);
    theme->blockSignals(was_blocked);
    // The settings page applies the theme on this signal: a language change applies it again.
    emit theme->currentIndexChanged(theme_idx);
    setWindowTitle(
        qtTrId("wb_window_title_ver").arg(qtTrId("wb_window_title"), QCoreApplication::applicationVersion()));
}

void MainWindow::slotPostDeviceStartup()
{
    const uint16_t type_code = ZData::MDevice::instance().deviceInfo().type_code;
    _ui->l_device_name->setText(EnumPrinter::toDisplayName(ZData::EDeviceTypes(type_code)));
    initDeviceDirs();
}

void MainWindow::slotToggleNavBar()
{
    _menu_visible = !_menu_visible;
    _ui->nav_bar_menu->setVisible(_menu_visible);
}

void MainWindow::handleUserPauseScanToggle()
{
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().current();
    ZData::Abstract::ASDataScan* scan = preset ? preset->ds() : nullptr;
    if (!scan)
        return;
    scan->setUserScanPause(!scan->isPaused());
}

void MainWindow::slotScanPause(bool is_paused)
{
    _ui->b_toggle_scan_pause->setEnabled(!is_paused);
    UiModule::setButtonColor(_ui->b_toggle_scan_pause, is_paused ? Qt::gray : Qt::green);
    slotUserScanPause(is_paused);
}

void MainWindow::slotUserScanPause(bool is_user_paused)
{
    // An icon of the resource rather than a pixmap of it: the pictures are scalable.
    _ui->b_toggle_scan_pause->setIcon(
        QIcon(is_user_paused ? QStringLiteral(":/ui/resume_scan") : QStringLiteral(":/ui/pause_scan")));
}

void MainWindow::slotActivateWindow()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void MainWindow::slotCreateBugReport()
{
    auto* report = new BugReport(this);
    report->show();
}

void MainWindow::slotUICInitialized() {}

void MainWindow::slotUIChangingPreset() {}

void MainWindow::slotUIChangedPreset() {}

void MainWindow::handleSelectedChartView() {}

void MainWindow::slotDoScreenshot() {}

void MainWindow::generateDefaultSettings() {}

void MainWindow::saveSettings() {}

void MainWindow::restoreSettings() {}

void MainWindow::processNotification(const ZCore::NM::ZNotification& /*topic*/,
                                     const ZCore::TSome& /*payload*/)
{
}

void MainWindow::initDeviceDirs() {}
