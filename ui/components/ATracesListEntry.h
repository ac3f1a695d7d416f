#pragma once

#include "core/common/IComponentSettings.h"
#include "core/common/IFactoryMethod.h"
#include "core/common/IObjectPoolItem.h"
#include "core/common/ITaggable.h"
#include "core/services/abstract/trm/ATraceData.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QFileDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace ZData::Abstract {
class ATracesStore;
} // namespace ZData::Abstract

namespace Ui::Components {

// One row of a traces page: the name of a stored trace, a button that removes it from the store and,
// while the trace has no file, a button that saves it through the row's own dialog. Rows live in a pool
// of the page and are handed a trace and its index in the store. The modes give the services, the
// save dialog's filters and how a trace is written.
class ATracesListEntry : public QWidget,
                         public ZCore::ITaggable,
                         public ZCore::IObjectPoolItem,
                         public ZCore::IFactoryMethod,
                         public ZCore::IComponentSettings {
    Q_OBJECT
    Q_INTERFACES(ZCore::IComponentSettings ZCore::ITaggable)

public:
    // number: the entry's place in its pool (0 to 5).
    explicit ATracesListEntry(int number);
    ~ATracesListEntry() override;

    QString tag() const override;
    void resetPoolItem() override;
    // Runs loadResources; the owner calls it once, right after construction.
    void initFactoryMethods() override;
    // The save dialog starts in "trace_save_path" of the group the caller has open.
    void restoreSettings(ZCore::ZSettings* settings) override;

    virtual void loadResources();
    virtual void initDependencies() = 0;
    virtual void initUi();
    virtual void loadConnections();
    virtual void setIndex(int index);
    virtual int index() const;

    int number() const { return _number; }
    ZData::Abstract::ATraceData* traceData() const { return _trace_data; }
    QPushButton* removeButton() const { return _remove_button; }
    QPushButton* saveButton() const { return _save_button; }
    QLabel* label() const { return _label; }
    // The row's save dialog, built on first use; null for a row that never saves.
    QFileDialog* saveDialog();

public slots:
    virtual void slotUiActionButtonPressed();
    void slotUiSaveFilePressed();
    void slotProcessSaveFile(int dialog_result);
    virtual void slotSavedMemoryFile() = 0;
    virtual void slotRetranslate();

protected:
    // Shows the trace and follows its save to a file; a null trace changes nothing.
    void showTrace(ZData::Abstract::ATraceData* trace);
    // Writes the shown trace to the file; false when it was not written.
    virtual bool saveTraceFile(const QString& path) = 0;
    // Offers the save formats the shown trace can fill.
    virtual void updateSaveFilters() = 0;

    QString _tag;
    ZData::Abstract::ATracesStore* _traces_store = nullptr;
    QHBoxLayout* _layout = nullptr;
    QPushButton* _remove_button = nullptr;
    QPushButton* _save_button = nullptr;
    QLabel* _label = nullptr;
    int _trace_index = -1;
    // Guarded: a dialog may still be open when the store deletes the trace.
    QPointer<ZData::Abstract::ATraceData> _trace_data;
    // Null until saveDialog() builds it.
    QFileDialog* _save_dialog = nullptr;
    // False for rows that never save a file.
    bool _saves_files = true;

private:
    const int _number;
    // The restored folder, for a dialog not built yet.
    std::optional<QString> _save_folder;
};

} // namespace Ui::Components
