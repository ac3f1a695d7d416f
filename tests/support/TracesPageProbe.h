#pragma once

#include "core/common/YamlQString.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/abstract/trm/ATraceData.h"
#include "core/services/abstract/trm/ATracesStore.h"
#include "ui/components/ATracesListEntry.h"
#include "ui/controllers/abstract/ATracesPgController.h"

#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QTest>

// What the traces page tests check of a page and its rows, whatever the mode.
namespace TqsTest::TracesPage {

// The rows in use, in list order, as the mode's row type.
template <typename Entry> QList<Entry*> rows(const Controller::Abstract::ATracesPgController& page)
{
    QList<Entry*> out;
    for (Ui::Components::ATracesListEntry* entry : page.entriesPool()->usedItems())
        out << static_cast<Entry*>(entry);
    return out;
}

inline QStringList storeNames(const ZData::Abstract::ATracesStore& store)
{
    QStringList names;
    for (int i = 0; i < store.getTracesCount(); ++i)
        names << store.getTraceData(i)->getName();
    return names;
}

// Every row shows the store's trace of its index at its place in the list, shown; the other rows are free.
inline void checkRowsFollowStore(const Controller::Abstract::ATracesPgController& page,
                                 const ZData::Abstract::ATracesStore& store, const QLayout* list)
{
    const QList<Ui::Components::ATracesListEntry*> used = page.entriesPool()->usedItems();
    QCOMPARE(used.size(), store.getTracesCount());
    QCOMPARE(list->count(), used.size());
    for (int i = 0; i < used.size(); ++i) {
        QCOMPARE(used.at(i)->index(), i);
        QCOMPARE(list->itemAt(i)->widget(), used.at(i));
        QCOMPARE(used.at(i)->traceData(), store.getTraceData(i));
        QCOMPARE(used.at(i)->label()->text(), store.getTraceData(i)->getName());
        QVERIFY(!used.at(i)->isHidden());
    }
    QCOMPARE(page.entriesPool()->freeItems().size() + used.size(),
             Controller::Abstract::ATracesPgController::POOL_SIZE);
}

// Answers the dialog, which must be open, with the file.
inline void answer(QFileDialog* dialog, const QString& file)
{
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    dialog->selectFile(file);
    static_cast<QDialog*>(dialog)->accept(); // QFileDialog keeps its override protected
    QVERIFY(!dialog->isVisible());
}

// A key of the live profile's "General" group, where the page keeps its folders.
inline QString general(const QString& key)
{
    ZCore::ZSettings* live = ZCore::MSettings::instance().settings();
    live->beginGroup(QStringLiteral("General"));
    const QString value = live->value(key).as<QString>(QString());
    live->endGroup();
    return value;
}

inline void setGeneral(const QString& key, const QString& value)
{
    ZCore::ZSettings* live = ZCore::MSettings::instance().settings();
    live->beginGroup(QStringLiteral("General"));
    live->setValue(key, value);
    live->endGroup();
}

} // namespace TqsTest::TracesPage
