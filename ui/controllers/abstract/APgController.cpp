/*
 * Builds and drives one page of the main window's stacked menu. The constructor creates the header
 * label, the back button and the menu button as children of the window. initPage moves the page's
 * grid content down one row under a header and inserts the menu button in creation order. load and
 * unload attach or drop the connection lists and show or hide the button. Each controller watches
 * the window's teardown signal, so releaseWindow nulls every pointer into the form before the
 * window deletes those widgets; the destructor then deletes null pointers, which does nothing.
 */
#include "ui/controllers/abstract/APgController.h"

#include "ui/components/PageStackFit.h"

#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/managers/MLocalization.h"
#include "ui/configurator/UIConfigurator.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/MainWindowUi.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>

namespace Controller::Abstract {

namespace {

// Dynamic property of a menu button: its controller's place in the menu.
const char* const MENU_ORDER = "tqs_menu_order";

// One counter shared by all controllers: each construction takes the next value, starting at 1, so
// the first controller made gets order 1.
int nextMenuOrder()
{
    static int order = 0;
    return ++order;
}

// Index in the menu's layout where a button of that order goes: before the first later button or the
// closing spacer.
int menuInsertIndex(const QLayout& menu, int order)
{
    // Example: buttons with orders 1 and 3 followed by a spacer. Order 2 returns index 1, and
    // order 4 stops at the spacer (no widget) at index 2. A widget without the property reads as 0
    // and is always passed over.
    for (int i = 0; i < menu.count(); ++i) {
        QWidget* widget = menu.itemAt(i)->widget();
        if (!widget || widget->property(MENU_ORDER).toInt() > order)
            return i;
    }
    // No later button and no spacer: the button is appended at the end.
    return menu.count();
}

const QString& baseName()
{
    static const QString name = QStringLiteral("APgController");
    return name;
}

void warn(const char* text)
{
    ZCore::Utility::logLine(baseName(), QtWarningMsg, QLatin1String(text));
}

} // namespace

// _page_idx is the target page's index in the nav_bar_menu stack. Index 0 is what slotToMainMenu
// opens, so a page is expected above it.
APgController::APgController(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id)
    : QObject(nullptr), _tag(baseName()), _parent(parent), _page_header_tr_id(page_header_tr_id),
      _target_page(target_page), _menu_order(nextMenuOrder())
{
    Z_ASSERT((_parent) != nullptr);
    Z_ASSERT((_target_page) != nullptr);
    Z_ASSERT(!_page_header_tr_id.isEmpty());
    _ui = _parent ? _parent->getUi() : nullptr;
    Z_ASSERT((_ui) != nullptr);
    _main_menu = _ui ? _ui->nav_bar_menu : nullptr;
    Z_ASSERT((_main_menu) != nullptr);
    _page_idx = (_main_menu && _target_page) ? _main_menu->indexOf(_target_page) : -1;
    Z_ASSERT(_page_idx > 0);
    // Parented to the window so the window owns them; the controller itself has no parent.
    _menu_button = new QPushButton(_parent);
    _menu_button->setProperty(MENU_ORDER, _menu_order);
    _back_button = new QPushButton(_parent);
    _header_label = new QLabel(_parent);
    if (_parent)
        _window_teardown =
            connect(_parent, &MainWindow::signalTearingDown, this, &APgController::releaseWindow);
}

// After releaseWindow these pointers are null and deleting them does nothing; otherwise the
// controller removes its widgets from the still-living window.
APgController::~APgController()
{
    QObject::disconnect(_uic_initialized);
    QObject::disconnect(_window_teardown);
    delete _menu_button;
    delete _back_button;
    delete _header_label;
}

QString APgController::tag() const
{
    return _tag;
}

bool APgController::load()
{
    ZCore::Utility::logStep(tag(), "Controller::Abstract::APgController::load");
    // Signals are unblocked even on a repeated call, undoing the block set by unload.
    blockSignals(false);
    if (_connections_loaded) {
        warn(">> trying to load connections, but connections had been already loaded");
        return true;
    }
    loadResources();
    // Order: resources first, then data connections, then UI connections. A failed step leaves the
    // later flag false, so isLoaded stays false.
    if (!loadConnections()) {
        warn(">> failed to load connections");
        _connections_loaded = false;
        return false;
    }
    _connections_loaded = true;
    if (!loadUIConnections()) {
        warn(">> failed to load UI connections");
        _ui_connections_loaded = false;
        return false;
    }
    _ui_connections_loaded = true;
    // Runs on every load because the language may have changed while unloaded, when the
    // signalLoadedLang connection was dropped.
    slotRetranslate();
    if (_menu_button)
        _menu_button->show();
    Ui::Components::PageStackFit::setPageInUse(_target_page, true);
    return true;
}

bool APgController::unload()
{
    ZCore::Utility::logStep(tag(), "Controller::Abstract::APgController::unload");
    // Blocked first so the controller emits nothing while its connections are torn down.
    blockSignals(true);
    if (!unloadConnections()) {
        warn(">> failed to unload connections");
        return false;
    }
    _connections_loaded = false;
    if (!unloadUIConnections()) {
        warn(">> failed to unload UI connections");
        return false;
    }
    _ui_connections_loaded = false;
    unloadResources();
    if (_menu_button)
        _menu_button->hide();
    // The page of a class no longer loaded does not keep the page stack wide.
    Ui::Components::PageStackFit::setPageInUse(_target_page, false);
    return true;
}

void APgController::releaseWindow()
{
    ZCore::Utility::logStep(tag(), "Controller::Abstract::APgController::releaseWindow");
    QObject::disconnect(_window_teardown);
    QObject::disconnect(_uic_initialized);
    // Drops the lists directly instead of going through unloadConnections or unloadUIConnections,
    // so no override is called.
    _connections.disconnectAll();
    _ui_connections.disconnectAll();
    _connections_loaded = false;
    _ui_connections_loaded = false;
    // The buttons and the label are the window's children: they go with it.
    _menu_button = nullptr;
    _back_button = nullptr;
    _header_label = nullptr;
    _target_page = nullptr;
    _main_menu = nullptr;
    _ui = nullptr;
    _parent = nullptr;
}

void APgController::initDependencies() {}

void APgController::initPage()
{
    Z_ASSERT(!_page_header_tr_id.isEmpty());
    // qtTrId takes a C string, so the id is converted to Latin-1 bytes; slotRetranslate repeats
    // the same lookup.
    const QString title = qtTrId(_page_header_tr_id.toLatin1().constData());
    Z_ASSERT((_target_page) != nullptr);

    auto* header_row = new QHBoxLayout();
    header_row->setContentsMargins(0, 0, 1, 0);

    _header_label->setText(title);
    _header_label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    _header_label->setStyleSheet(QStringLiteral("font-size: 16pt"));
    header_row->addWidget(_header_label);

    _back_button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _back_button->setIconSize(QSize(32, 32));
    _back_button->setIcon(QIcon(QStringLiteral(":/ui/arrow_left.svg")));
    header_row->addWidget(_back_button);

    auto* grid_target_page = _target_page ? qobject_cast<QGridLayout*>(_target_page->layout()) : nullptr;
    Z_ASSERT((grid_target_page) != nullptr);
    if (grid_target_page) {
        // The grid's first item, the page content, is taken out. The header goes to row 0 and the
        // content back in at row 1, column 0.
        QLayoutItem* content = grid_target_page->takeAt(0);
        grid_target_page->addLayout(header_row, 0, 0);
        if (content)
            grid_target_page->addItem(content, 1, 0, 1, 1);
    } else {
        // Never added to a layout, so it has no owner and is deleted here.
        delete header_row;
    }

    _menu_button->setText(title);
    _menu_button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    _menu_button->setMinimumHeight(42);
    _menu_button->setStyleSheet(QStringLiteral("font-size: 14pt; text-align: center"));

    QWidget* menu_list = _ui ? _ui->sa_p_menu_main : nullptr;
    QLayout* scroll_area_widget_layout = menu_list ? menu_list->layout() : nullptr;
    Z_ASSERT((scroll_area_widget_layout) != nullptr);
    // A box layout gets the button at its ordered position. Any other layout gets it appended just
    // before its last item.
    if (auto* box = qobject_cast<QBoxLayout*>(scroll_area_widget_layout)) {
        box->insertWidget(menuInsertIndex(*box, _menu_order), _menu_button);
    } else if (scroll_area_widget_layout) {
        QLayoutItem* spacer = scroll_area_widget_layout->count() > 0
                                  ? scroll_area_widget_layout->takeAt(scroll_area_widget_layout->count() - 1)
                                  : nullptr;
        scroll_area_widget_layout->addWidget(_menu_button);
        if (spacer)
            scroll_area_widget_layout->addItem(spacer);
    }
    // Hidden until load shows it.
    _menu_button->hide();

    // Once: the handle is dropped before the slot runs, so a later emission never reaches it.
    QObject::disconnect(_uic_initialized);
    _uic_initialized =
        connect(&UI::UIConfigurator::instance(), &UI::UIConfigurator::signalInitialized, this, [this] {
            QObject::disconnect(_uic_initialized);
            slotUICInitialized();
        });
}

void APgController::catchUpUICInitialized()
{
    // The pending once-connection is dropped first, so the configurator's later signal does not
    // run slotUICInitialized a second time.
    QObject::disconnect(_uic_initialized);
    slotUICInitialized();
}

void APgController::setPageVisible(bool visible)
{
    _page_visible = visible;
    updatePageVisibility();
}

bool APgController::loadConnections()
{
    _connections << connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
                            &APgController::slotRetranslate);
    return true;
}

bool APgController::unloadConnections()
{
    _connections.disconnectAll();
    return true;
}

bool APgController::loadUIConnections()
{
    _ui_connections << connect(_menu_button, &QPushButton::released, this,
                               &APgController::slotOpenTargetPage);
    _ui_connections << connect(_back_button, &QPushButton::released, this, &APgController::slotToMainMenu);
    return true;
}

bool APgController::unloadUIConnections()
{
    _ui_connections.disconnectAll();
    return true;
}

void APgController::loadResources() {}

void APgController::unloadResources() {}

void APgController::updatePageVisibility()
{
    // After releaseWindow there is no button to toggle.
    if (!_menu_button)
        return;
    _menu_button->setVisible(_page_visible);
    // Hiding the page while it is the one shown in the menu stack sends the user back to index 0.
    if (!_page_visible && _parent && _parent->getMenuPageIdx() == _page_idx)
        slotToMainMenu();
}

void APgController::refreshControls() {}

void APgController::enableMenuOutsideCWMode(bool cw_mode_enabled)
{
    if (_menu_button)
        _menu_button->setEnabled(!cw_mode_enabled);
}

void APgController::slotOpenTargetPage()
{
    if (_parent)
        _parent->openMenuPage(_page_idx);
}

void APgController::slotToMainMenu()
{
    if (_parent)
        _parent->openMenuPage(0);
}

void APgController::slotRetranslate()
{
    const QString title = qtTrId(_page_header_tr_id.toLatin1().constData());
    if (_header_label)
        _header_label->setText(title);
    if (_menu_button)
        _menu_button->setText(title);
}

void APgController::slotUICInitialized() {}

} // namespace Controller::Abstract
