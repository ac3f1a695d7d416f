/*
 * Records every signal of a traces store as a string, in the order they arrive, so a test can
 * compare the whole sequence with one expected list.
 */
#pragma once

#include "core/services/abstract/trm/ATracesStore.h"

#include <QObject>
#include <QStringList>

// Every signal of a traces store, in the order they came, as "name(arg)" or "name".
class TracesStoreSignals : public QObject {
public:
    explicit TracesStoreSignals(ZData::Abstract::ATracesStore& store)
    {
        using Store = ZData::Abstract::ATracesStore;
        // Each factory binds a signal's name into a slot. Index signals keep their index, so
        // signalRemovedTrace(2) adds "removed(2)".
        auto with = [this](const char* name) { return [this, name](int idx) { add(name, idx); }; };
        // Signals without an argument pass -1, which add turns into the bare name.
        auto without = [this](const char* name) { return [this, name]() { add(name, -1); }; };
        connect(&store, &Store::signalLoadedTrace, this, with("loaded"));
        connect(&store, &Store::signalRemovingTrace, this, with("removing"));
        connect(&store, &Store::signalRemovedTrace, this, with("removed"));
        connect(&store, &Store::signalClearingTraces, this, without("clearing"));
        connect(&store, &Store::signalClearedTraces, this, without("cleared"));
        connect(&store, &Store::signalBecameFull, this, without("full"));
        connect(&store, &Store::signalBecameEmpty, this, without("empty"));
    }

    QStringList events;

private:
    void add(const char* name, int idx)
    {
        // A negative index leaves the parentheses out. name always points to a string literal, so
        // the pointer stays valid for the life of the program.
        events << (idx < 0 ? QString::fromLatin1(name) : QStringLiteral("%1(%2)").arg(name).arg(idx));
    }
};
