/*
 * Builds one pooled row of a traces page in two steps. The constructor keeps only the pool number,
 * and `initFactoryMethods` then runs `loadResources`, which calls the subclass's
 * `initDependencies` before building the widgets, connecting and translating. `showTrace` binds a
 * trace and follows its file save. `resetPoolItem` empties the row so the pool can hand it out
 * again. The save dialog is built on first use, and a folder restored from settings is applied
 * either at restore time or when the dialog is built.
 */
#include "ui/components/ATracesListEntry.h"

#include "core/managers/MLocalization.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/abstract/trm/ATraceData.h"
#include "core/services/abstract/trm/ATracesStore.h"
#include "ui/components/FileDialogs.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace Ui::Components {

namespace {

// The settings key under which the dialog's starting folder is kept.
const QString TRACE_SAVE_PATH = QStringLiteral("trace_save_path");
const QSize BUTTON_ICON_SIZE(28, 28);

QPushButton* makeIconButton(const QString& icon_path)
{
    // Built without a parent; adding it to the row's layout places it in the row.
    auto* button = new QPushButton();
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setIcon(QIcon(icon_path));
    button->setIconSize(BUTTON_ICON_SIZE);
    return button;
}

} // namespace

ATracesListEntry::ATracesListEntry(int number) : QWidget(nullptr), _number(number) {}

ATracesListEntry::~ATracesListEntry()
{
    delete _remove_button;
    delete _save_button;
    delete _label;
    delete _layout;
    // Deleting a dialog that was never built is a no-op, since the pointer is still null.
    delete _save_dialog;
}

QString ATracesListEntry::tag() const
{
    return _tag;
}

void ATracesListEntry::initFactoryMethods()
{
    // `loadResources` is virtual, so a mode's override runs here.
    loadResources();
}

void ATracesListEntry::loadResources()
{
    // Dependencies come first, because `slotRetranslate` at the end calls the subclass's
    // `updateSaveFilters`, which may need them.
    initDependencies();
    initUi();
    loadConnections();
    slotRetranslate();
}

QFileDialog* ATracesListEntry::saveDialog()
{
    // Built when first needed: a page holds a pool of rows, and most rows never save a file.
    if (_save_dialog || !_saves_files)
        return _save_dialog;
    _save_dialog =
        FileDialogs::make(nullptr, QFileDialog::AcceptSave, QFileDialog::AnyFile, QStringLiteral("s2p"));
    // A folder restored before the dialog existed is applied now.
    if (_save_folder)
        _save_dialog->setDirectory(*_save_folder);
    connect(_save_dialog, &QFileDialog::finished, this, &ATracesListEntry::slotProcessSaveFile);
    // Gives the new dialog its title and filters.
    slotRetranslate();
    return _save_dialog;
}

void ATracesListEntry::initUi()
{
    _layout = new QHBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(6);

    _remove_button = makeIconButton(QStringLiteral(":/ui/remove.svg"));
    _label = new QLabel();
    _label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    _label->setStyleSheet(QStringLiteral("font-size: 14pt"));
    _save_button = makeIconButton(QStringLiteral(":/ui/save.svg"));
    // Stays hidden until `showTrace` meets a trace that has no file yet.
    _save_button->hide();

    _layout->addWidget(_remove_button, 0);
    _layout->addWidget(_label, 0);
    _layout->addWidget(_save_button, 0);
}

void ATracesListEntry::loadConnections()
{
    connect(_remove_button, &QPushButton::released, this, &ATracesListEntry::slotUiActionButtonPressed);
    connect(_save_button, &QPushButton::released, this, &ATracesListEntry::slotUiSaveFilePressed);
    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &ATracesListEntry::slotRetranslate);
}

void ATracesListEntry::showTrace(ZData::Abstract::ATraceData* trace)
{
    // Stops following the previous trace, so its later save no longer reaches this row.
    if (_trace_data)
        disconnect(_trace_data.data(), &ZData::Abstract::ATraceData::signalSavedMemoryFile, this, nullptr);
    if (!trace)
        return;
    _trace_data = trace;
    connect(trace, &ZData::Abstract::ATraceData::signalSavedMemoryFile, this,
            &ATracesListEntry::slotSavedMemoryFile);
    updateSaveFilters();
    _label->setText(_trace_data->getName());
    // The save button is shown only while the trace has not been saved to a file.
    _save_button->setVisible(!_trace_data->isSavedToFile());
}

void ATracesListEntry::setIndex(int index)
{
    _trace_index = index;
}

int ATracesListEntry::index() const
{
    return _trace_index;
}

void ATracesListEntry::resetPoolItem()
{
    // The former trace is not disconnected: the store deletes it when it removes or clears it.
    _trace_index = -1;
    if (_label)
        _label->setText(QString());
    hide();
    _trace_data = nullptr;
}

void ATracesListEntry::restoreSettings(ZCore::ZSettings* settings)
{
    if (!settings || !_saves_files)
        return;
    const YAML::Node node = settings->value(TRACE_SAVE_PATH);
    // A missing or non-scalar entry gives an empty folder; the stored value is still kept for a
    // dialog built later.
    _save_folder = node.IsDefined() && node.IsScalar() ? node.as<QString>(QString()) : QString();
    if (_save_dialog)
        _save_dialog->setDirectory(*_save_folder);
}

void ATracesListEntry::slotUiActionButtonPressed()
{
    // The store announces the removal; the page then takes this entry back.
    if (_trace_index != -1 && _traces_store)
        _traces_store->removeTrace(_trace_index);
}

void ATracesListEntry::slotUiSaveFilePressed()
{
    // A row without a dialog ignores the press.
    if (QFileDialog* dialog = saveDialog())
        dialog->open();
}

void ATracesListEntry::slotProcessSaveFile(int dialog_result)
{
    const std::optional<QString> file =
        FileDialogs::acceptedFile(_save_dialog, dialog_result, tag(), QStringLiteral("save"));
    // Returns when the dialog produced no file, for example when it was cancelled.
    if (!file)
        return;
    // A saved trace announces itself through signalSavedMemoryFile; a failure is reported by the service.
    saveTraceFile(*file);
    FileDialogs::showFileNextTime(_save_dialog, *file);
}

void ATracesListEntry::slotRetranslate()
{
    // Only a dialog that already exists gets its title here; `saveDialog` calls this again after
    // building one.
    if (_save_dialog)
        _save_dialog->setWindowTitle(qtTrId("wb_pgtrace_save_dialog_title"));
    updateSaveFilters();
}

} // namespace Ui::Components
