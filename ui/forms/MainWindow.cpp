#include "ui/forms/MainWindow.h"
#include "ui/forms/MainWindowUi.h"

#include "charts/abstract/AChartView.h"
#include "core/common/Formats.h"
#include "core/common/Logger.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/common/modules/Path.h"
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
#include "core/managers/TSome.h"
#include "core/managers/dm/EDeviceTypes.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/dm/TcpLink.h"
#include "core/managers/stm/ESettingsGroups.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/abstract/ASDataScan.h"
#include "ui/components/PageStackFit.h"
#include "ui/configurator/PgControllersRepo.h"
#include "ui/configurator/UIConfigurator.h"
#include "ui/configurator/UIPreset.h"
#include "ui/configurator/UIUpdateChartArrange.h"
#include "ui/forms/BugReport.h"
#include "ui/forms/DeviceConnector.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QIcon>
#include <QPixmap>
#include <QStackedWidget>
#include <QTimer>
#include <algorithm>

namespace {

namespace UiModule = ZCore::UtilityModules::UI;
using ZChart::Abstract::AChartView;

// Topic of the chart arrangement updates.
constexpr ZCore::NM::ZNotification ARRANGEMENT_TOPIC(ZCore::NM::ZNotification::ECategory::UI, 0);

constexpr int VIEWS_PER_PRESET = 4;

const QString KEY_GEOMETRY = QStringLiteral("geometry");
const QString KEY_MENU_PAGE = QStringLiteral("menu_page");
const QString KEY_MENU_VISIBLE = QStringLiteral("menu_visible");
const QString KEY_CHART_ARRANGEMENT = QStringLiteral("chart_arrangement");
const QString KEY_SELECTED_CHARTVIEW = QStringLiteral("selected_chartview");

void enterMainGroup(ZCore::ZSettings& settings)
{
    settings.beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Window));
    settings.beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Main));
}

void leaveMainGroup(ZCore::ZSettings& settings)
{
    settings.endGroup();
    settings.endGroup();
}

// A value that is missing, not a scalar or not convertible gives the fallback.
template <typename T> T readValue(const ZCore::ZSettings& settings, const QString& key, T fallback)
{
    try {
        const YAML::Node node = settings.value(key);
        return node.IsDefined() && node.IsScalar() ? node.as<T>(fallback) : fallback;
    } catch (const YAML::Exception&) {
        return fallback;
    }
}

// The live store to write into, after the step's log line; null, with the critical message, without one.
ZCore::ZSettings* liveSettings(const QString& tag, const char* step, const char* error_id)
{
    ZCore::Utility::logStep(tag, step, QtInfoMsg);
    ZCore::ZSettings* settings = ZCore::MSettings::instance().settings();
    if (!settings)
        ZCore::Utility::logLine(tag, QtCriticalMsg, QStringLiteral(">> ") + qtTrId(error_id));
    return settings;
}

// The first shared controller that is the settings page; null while none is registered. Found by class
// name: the window is built before the page controllers and does not depend on their classes.
QObject* settingsPageController()
{
    for (QObject* controller : UI::UIConfig::PgControllersRepo::instance().getSharedControllers())
        if (controller && controller->inherits("Controller::Shared::PCShSettings"))
            return controller;
    return nullptr;
}

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent, Qt::WindowFlags()), _ui(std::make_unique<Ui::MainWindow>()),
      _device_connector(new DeviceConnector(this, DeviceConnector::EScanStart::LATER)),
      _repaint_timer(new QTimer(this)), _selection_timer(new QTimer(this))
{
    _repaint_timer->setSingleShot(true);
    _repaint_timer->setInterval(0);
    connect(_repaint_timer, &QTimer::timeout, this, &MainWindow::repaintConnectButton);
    _selection_timer->setSingleShot(true);
    connect(_selection_timer, &QTimer::timeout, this, &MainWindow::selectRestoredView);

    ZCore::Utility::logLine(tag(), QtInfoMsg, QStringLiteral(">> finishing UI setup.."));
    // The class pages are built when their controllers are prepared (PgControllersRepo).
    _ui->setupShell(this);
    // The form's width of the page stack is its least: captions in a longer language or larger fonts widen
    // it.
    _page_fit = new Ui::Components::PageStackFit(_ui->nav_bar_menu, _ui->nav_bar_menu->minimumWidth());
    // A page is built when it is first shown or its controllers are prepared (its class's preset loads, the
    // shared pages' controllers are registered); the one the stack shows now is drawn with the first frame.
    buildPage(_ui->nav_bar_menu->currentWidget());
    connect(_ui->nav_bar_menu, &QStackedWidget::currentChanged, this,
            [this](int page_idx) { buildPage(_ui->nav_bar_menu->widget(page_idx)); });
    _default_button_color = _ui->b_do_screenshot->palette().color(QPalette::Button);
    // Enabled again only when a data scan service reports that it runs.
    _ui->b_toggle_scan_pause->setEnabled(false);
    UiModule::setButtonColor(_ui->b_toggle_scan_pause, Qt::gray);
    setWindowState(windowState() | Qt::WindowActive);
    loadConnections();
    setWindowIcon(QIcon(QStringLiteral(":/app_icon.png")));
    // The device name label and the screenshot folder are set before any instrument is connected.
    slotPostDeviceStartup();
    show();
}

MainWindow::~MainWindow()
{
    // In this order, while every page and the form still stand: the page controllers let go of the chart
    // views, the views go (and their stores with them), then whoever points into the form lets go of it.
    UI::UIConfigurator::instance().unloadPreset();
    _selection_timer->stop();
    _selected_chart_view = nullptr;
    _chart_views_group.clear();
    deleteChartViews();
    emit signalTearingDown();
    delete _device_connector;
    _device_connector = nullptr;
    _ui.reset();
}

void MainWindow::deleteChartViews()
{
    const QList<AChartView*> views = findChildren<AChartView*>();
    for (AChartView* view : views)
        delete view;
}

QString MainWindow::tag() const
{
    static const QString name = QStringLiteral("MainWindow");
    return name;
}

bool MainWindow::buildPage(QWidget* page)
{
    if (!_ui->buildPage(page))
        return false;
    if (page == _ui->p_sh_about)
        connect(_ui->b_send_bugreport, &QPushButton::released, this, &MainWindow::slotCreateBugReport);
    if (_page_fit)
        _page_fit->fit();
    return true;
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
    QObject* settings_page = settingsPageController();
    if (!settings_page)
        return;
    connect(settings_page, SIGNAL(signalThemeChanged(int)), _repaint_timer, SLOT(start()));
    for (QObject* view : qAsConst(_chart_views_group))
        connect(settings_page, SIGNAL(signalThemeChanged(int)), view, SLOT(slotThemeChanged(int)));
}

void MainWindow::paintLink(ELinkPainting painting)
{
    switch (painting) {
    case ELinkPainting::OPENING:
        _ui->b_connect_device->setIcon(QIcon(QStringLiteral(":/ui/refresh.svg")));
        UiModule::setButtonColor(_ui->b_connect_device, Qt::yellow);
        break;
    case ELinkPainting::OPEN:
        _ui->b_connect_device->setIcon(QIcon(QStringLiteral(":/ui/connected.svg")));
        UiModule::setButtonColor(_ui->b_connect_device, Qt::green);
        break;
    case ELinkPainting::CLOSED:
        _ui->b_connect_device->setIcon(QIcon(QStringLiteral(":/ui/disconnected.svg")));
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
        QIcon(is_open ? QStringLiteral(":/ui/connected.svg") : QStringLiteral(":/ui/disconnected.svg")));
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

bool MainWindow::event(QEvent* event)
{
    const bool handled = QMainWindow::event(event);
    // The port scan enumerates and opens ports; it waits until the first frame has been flushed, which
    // happens right after the paint events of the same pass.
    if (event->type() == QEvent::Paint && !_first_frame_painted) {
        _first_frame_painted = true;
        QTimer::singleShot(0, this, [this] {
            if (_device_connector)
                _device_connector->startPortScan();
        });
    }
    return handled;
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
    // Null until the settings page is built; nothing applies a theme before.
    QComboBox* theme = _ui->comb_sh_settings_theme;
    if (!theme) {
        _ui->retranslateUi(this);
    } else {
        const int theme_idx = theme->currentIndex();
        // Blocked across the retranslation too: the form resets the selector to its first entry.
        const bool was_blocked = theme->blockSignals(true);
        _ui->retranslateUi(this);
        theme->setCurrentIndex(theme_idx);
        theme->blockSignals(was_blocked);
        // The settings page applies the theme on this signal: a language change applies it again.
        emit theme->currentIndexChanged(theme_idx);
    }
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
    _ui->b_toggle_scan_pause->setIcon(QIcon(is_user_paused ? QStringLiteral(":/ui/resume_scan.svg")
                                                           : QStringLiteral(":/ui/pause_scan.svg")));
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

void MainWindow::slotUICInitialized()
{
    initChartViews();
}

void MainWindow::initChartViews()
{
    // Runs once: a second call would put the same views into the group twice.
    if (!_chart_views_group.isEmpty())
        return;
    const UI::UIPreset* preset = UI::UIConfigurator::instance().presetFor(ZData::EDeviceClasses::DEFAULT);
    const QVector<AChartView*> init_chartviews = preset ? preset->_chart_views : QVector<AChartView*>();
    Z_ASSERT(!init_chartviews.isEmpty());
    Z_ASSERT(init_chartviews.length() == 4);
    for (int i = 0; i < init_chartviews.size(); ++i) {
        AChartView* view = init_chartviews.at(i);
        if (view)
            _ui->chart_cluster->addWidget(view, (i / 2) & 1, i & 1, 1, 1);
        _chart_views_group.append(view);
    }
}

void MainWindow::slotUIChangingPreset()
{
    Z_ASSERT(!_chart_views_group.isEmpty());
    for (AChartView*& view : _chart_views_group) {
        if (!view)
            continue;
        disconnect(view, &AChartView::signalWasSelected, this, &MainWindow::handleSelectedChartView);
        _ui->chart_cluster->removeWidget(view);
        view = nullptr;
    }
    _selected_chart_view = nullptr;
}

void MainWindow::slotUIChangedPreset()
{
    applyPresetChartViews();
}

void MainWindow::applyPresetChartViews()
{
    Z_ASSERT(!_chart_views_group.isEmpty());
    const UI::UIPreset* new_preset = UI::UIConfigurator::instance().getActivePreset();
    Z_ASSERT((new_preset) != nullptr);
    if (!new_preset)
        return;
    const QVector<AChartView*>& new_charts = new_preset->_chart_views;
    Z_ASSERT(!new_charts.isEmpty());
    for (int i = 0; i < _chart_views_group.size(); ++i) {
        AChartView* view = new_charts.value(i, nullptr);
        _chart_views_group[i] = view;
        if (view)
            connect(view, &AChartView::signalWasSelected, this, &MainWindow::handleSelectedChartView,
                    Qt::UniqueConnection);
    }

    // Without a settings page the views still take the chosen theme; they follow later changes once the
    // page exists.
    QObject* settings_page = settingsPageController();
    const int theme_idx = _ui->comb_sh_settings_theme ? _ui->comb_sh_settings_theme->currentIndex() : 0;
    for (AChartView* view : qAsConst(_chart_views_group)) {
        if (!view)
            continue;
        if (settings_page)
            connect(settings_page, SIGNAL(signalThemeChanged(int)), view, SLOT(slotThemeChanged(int)),
                    Qt::UniqueConnection);
        view->slotThemeChanged(theme_idx);
    }
}

void MainWindow::applyArrangementConfig(uint new_config_idx)
{
    const UI::UIPreset* preset = UI::UIConfigurator::instance().getActivePreset();
    const QVector<UI::UIConfig::TChartArrange> chart_arranges =
        preset ? preset->_chart_arranges : QVector<UI::UIConfig::TChartArrange>();
    // The logged expression keeps this spelling.
    // clang-format off
    Z_ASSERT(new_config_idx < quint32( chart_arranges.size() ));
    // clang-format on
    // Refused as a whole: the last arrangement stays applied, stored and announced.
    if (new_config_idx >= quint32(chart_arranges.size()))
        return;
    _chart_arrangement_idx = new_config_idx;
    const UI::UIConfig::TChartArrange& arrange = chart_arranges.at(int(new_config_idx));
    // Equal cells whatever the arrangement before: the rows and columns it uses count alike, those an
    // earlier one left behind not at all.
    int rows = 0;
    int columns = 0;
    for (const UI::UIConfig::TChartArrangeCell& cell : arrange.cells) {
        if (cell.isHidden())
            continue;
        rows = std::max(rows, int(cell.row + cell.row_span));
        columns = std::max(columns, int(cell.col + cell.col_span));
    }
    for (int k = 0; k < std::max(_ui->chart_cluster->rowCount(), rows); ++k)
        _ui->chart_cluster->setRowStretch(k, k < rows ? 1 : 0);
    for (int k = 0; k < std::max(_ui->chart_cluster->columnCount(), columns); ++k)
        _ui->chart_cluster->setColumnStretch(k, k < columns ? 1 : 0);

    for (int i = 0; i < _chart_views_group.size(); ++i) {
        AChartView* view = _chart_views_group.at(i);
        if (!view)
            continue;
        _ui->chart_cluster->removeWidget(view);
        ZCore::Abstract::ASwitchable& switchable = *view;
        const bool shown = size_t(i) < arrange.cells.size() && !arrange.cells.at(size_t(i)).isHidden();
        if (!shown) {
            switchable.setEnabled(false);
            view->hide();
            continue;
        }
        const UI::UIConfig::TChartArrangeCell& cell = arrange.cells.at(size_t(i));
        _ui->chart_cluster->addWidget(view, cell.row, cell.col, cell.row_span, cell.col_span);
        switchable.setEnabled(true);
        view->show();
    }

    const ZCore::Abstract::ASwitchable* selected = _selected_chart_view;
    if (selected && !selected->isEnabled() && !_chart_views_group.isEmpty() && _chart_views_group.first())
        _chart_views_group.first()->select();

    emit signalChangedArrangementConfig(_chart_arrangement_idx);
}

void MainWindow::handleSelectedChartView()
{
    auto* caller_chartview = qobject_cast<AChartView*>(sender());
    Z_ASSERT((caller_chartview) != nullptr);
    if (!caller_chartview || caller_chartview == _selected_chart_view)
        return;
    _selected_chart_view = caller_chartview;
    emit signalSelectedNewChartView();
    for (AChartView* view : qAsConst(_chart_views_group))
        if (view && view != caller_chartview)
            view->setSelected(false);
}

void MainWindow::processNotification(const ZCore::NM::ZNotification& topic, const ZCore::TSome& payload)
{
    if (topic != ARRANGEMENT_TOPIC)
        return;
    const auto* update = payload.cast<UI::Ntf::UIUpdateChartArrange>();
    if (!update)
        return;
    applyArrangementConfig(update->arrange_idx);
}

quint32 MainWindow::defaultArrangement() const
{
    const UI::UIPreset* preset = UI::UIConfigurator::instance().getActivePreset();
    return preset ? preset->_default_arrange_idx : 0;
}

void MainWindow::generateDefaultSettings()
{
    ZCore::ZSettings* settings =
        liveSettings(tag(), "MainWindow::generateDefaultSettings", "wb_err_cant_write_default_settings");
    if (!settings)
        return;
    enterMainGroup(*settings);
    settings->setValue(KEY_MENU_PAGE, 0);
    settings->setValue(KEY_MENU_VISIBLE, true);
    leaveMainGroup(*settings);
    settings->beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Charts));
    settings->setValue(KEY_CHART_ARRANGEMENT, defaultArrangement());
    settings->setValue(KEY_SELECTED_CHARTVIEW, 0);
    settings->endGroup();
}

void MainWindow::saveSettings()
{
    ZCore::ZSettings* settings =
        liveSettings(tag(), "MainWindow::saveSettings", "wb_err_cant_write_settings");
    if (!settings)
        return;
    enterMainGroup(*settings);
    settings->setValue(KEY_GEOMETRY, QString::fromLatin1(saveGeometry().toHex()));
    settings->setValue(KEY_MENU_PAGE, _ui->nav_bar_menu->currentIndex());
    settings->setValue(KEY_MENU_VISIBLE, _menu_visible);
    leaveMainGroup(*settings);
    settings->beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Charts));
    settings->setValue(KEY_CHART_ARRANGEMENT, _chart_arrangement_idx);
    Z_ASSERT((_selected_chart_view) != nullptr);
    // Without a selection the stored choice stays.
    if (_selected_chart_view)
        settings->setValue(KEY_SELECTED_CHARTVIEW, _selected_chart_view->getChartArrange());
    settings->endGroup();
}

void MainWindow::restoreSettings()
{
    ZCore::Utility::logStep(tag(), "MainWindow::restoreSettings", QtInfoMsg);
    ZCore::ZSettings copy;
    if (!ZCore::MSettings::instance().copySettingsTo(&copy)) {
        ZCore::Utility::logLine(tag(), QtWarningMsg, QStringLiteral(">> no settings loaded"));
        return;
    }

    enterMainGroup(copy);
    int menu_page = readValue<int>(copy, KEY_MENU_PAGE, 0);
    // A page of another class, or one no controller owns, gives the menu page.
    if (menu_page != 0)
        menu_page = int(UI::UIConfigurator::instance().getLoadedPageIdx(uint(menu_page)));
    _ui->nav_bar_menu->setCurrentIndex(menu_page);
    _menu_visible = readValue<bool>(copy, KEY_MENU_VISIBLE, true);
    _ui->nav_bar_menu->setVisible(_menu_visible);
    const QByteArray geometry =
        QByteArray::fromHex(readValue<QString>(copy, KEY_GEOMETRY, QString()).toLatin1());
    // Bytes that are no saved geometry count as missing.
    if (!geometry.isEmpty() && restoreGeometry(geometry))
        UiModule::tryToFixWidgetScreenPos(this);
    else
        UiModule::setWidgetAtScreenCenter(this);
    leaveMainGroup(copy);

    copy.beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Charts));
    const quint32 default_arrangement = defaultArrangement();
    quint32 arrangement = readValue<quint32>(copy, KEY_CHART_ARRANGEMENT, default_arrangement);
    const UI::UIPreset* preset = UI::UIConfigurator::instance().getActivePreset();
    const quint32 arrangement_count = preset ? quint32(preset->_chart_arranges.size()) : 0;
    // A bad profile must not leave the grid empty: the class's default takes its place.
    if (arrangement >= arrangement_count) {
        ZCore::Utility::logLine(tag(), QtWarningMsg,
                                QStringLiteral(">> stored chart arrangement is out of range: %1, using: %2")
                                    .arg(arrangement)
                                    .arg(default_arrangement));
        arrangement = default_arrangement;
    }
    applyArrangementConfig(arrangement);
    const int selected = readValue<int>(copy, KEY_SELECTED_CHARTVIEW, 0);
    copy.endGroup();

    if (selected < 0 || selected >= VIEWS_PER_PRESET) {
        ZCore::Utility::logLine(
            tag(), QtWarningMsg,
            QStringLiteral(">> stored selected chart view is out of range: %1").arg(selected));
        return;
    }
    // One timer, restarted: a restore supersedes the selection an earlier one still waits for, so preset
    // switches never pile up timers.
    _restored_selection = selected;
    _selection_timer->start(_selection_delay_ms);
}

void MainWindow::selectRestoredView()
{
    // The entry is read when the timer fires: after a preset change in between it is null or the new
    // preset's view, never one of the old preset.
    if (AChartView* view = _chart_views_group.value(_restored_selection, nullptr))
        view->select();
}

void MainWindow::initDeviceDirs()
{
    const uint16_t type_code = ZData::MDevice::instance().deviceInfo().type_code;
    _screenshot_dir = FMT_PATH_3.arg(ZCore::UtilityModules::Path::dataDir(QString()), _screenshot_subdir,
                                     EnumPrinter::toString(ZData::EDeviceTypes(type_code)));
    ZCore::Utility::logStep(tag(), "MainWindow::initDeviceDirs");
    ZCore::UtilityModules::Path::makeDir(_screenshot_dir, QStringLiteral("SCREENSHOT_MODULE_DIR"));
}

void MainWindow::slotDoScreenshot()
{
    const QPixmap screenshot = grab(QRect(QPoint(0, 0), QSize(-1, -1)));
    ZCore::Utility::logLine(tag(), QtInfoMsg, QStringLiteral(">> copying screenshot to clipboard.."));
    QGuiApplication::clipboard()->setPixmap(screenshot, QClipboard::Clipboard);

    const QString path = FMT_FILE_PATH.arg(_screenshot_dir, UiModule::dateTimeStamp(), _screenshot_format);
    ZCore::Utility::logLine(tag(), QtInfoMsg, QStringLiteral(">> saving screenshot to: ") + path);
    // Encoded first and written through a save file: a failed write keeps an earlier file of that name.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    const bool saved = buffer.open(QIODevice::WriteOnly) &&
                       screenshot.save(&buffer, _screenshot_format.toLatin1().constData()) &&
                       ZCore::UtilityModules::Path::saveFile(path, bytes);
    if (!saved) {
        ZCore::Logger::showWarningModeless(
            tag() + QStringLiteral(" >> ") + qtTrId("wb_err_screenshot_failed") + path, this);
        return;
    }
    UiModule::setButtonColor(_ui->b_do_screenshot, Qt::green);
    QTimer::singleShot(_screenshot_flash_ms, this,
                       [this] { UiModule::setButtonColor(_ui->b_do_screenshot, _default_button_color); });
}
