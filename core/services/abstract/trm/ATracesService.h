#pragma once

#include "core/services/abstract/trm/ASStoredTraces.h"

#include <QString>
#include <memory>

namespace ZData::Abstract {

// What the traces services of the modes do alike over their own trace, store and formatter
// types: the store and formatter live from loadResources to unloadResources (so stored traces do
// not survive a preset switch), traces are read from and written to files, and a stored trace
// saved to a file takes the file's name. The service is the formatter's host (THost).
template <typename TTrace, typename TStore, typename TFormatter, typename THost>
class ATracesService : public ASStoredTraces, public THost {
public:
    void loadResources() override
    {
        logStepOf("loadResources");
        _formatter = std::make_unique<TFormatter>(this);
        _store = std::make_unique<TStore>();
    }

    void unloadResources() override
    {
        logStepOf("unloadResources");
        _formatter.reset();
        _store.reset();
    }

    // Reads the file into a new stored trace named after it; false when it cannot be read or the
    // store is full (the trace is then deleted).
    bool loadTraceFile(const QString& path) override
    {
        if (refuseEmptyPath(path, "read") || _formatter == nullptr || _store == nullptr)
            return false;
        std::unique_ptr<TTrace> trace = _formatter->loadTraceFile(path);
        if (trace == nullptr)
            return false;
        trace->updateNameFromFile();
        return _store->addTrace(std::move(trace));
    }

    // Writes the running scan to the file; the store is not touched. args: what the mode's formatter
    // needs beside the path (the spectrum mode's range).
    template <typename... TArgs> bool saveTraceFile(const QString& path, TArgs... args)
    {
        if (refuseEmptyPath(path, "save"))
            return false;
        return _formatter != nullptr && _formatter->saveScanToFile(path, args...);
    }

    // Null while unloaded.
    TStore* getTracesStore() const { return _store.get(); }
    TFormatter* getTracesFormatter() const { return _formatter.get(); }

protected:
    using ASStoredTraces::ASStoredTraces;

    ATracesStore* tracesStore() const override { return _store.get(); }

    // Stores a trace taken from the scan, named after the time.
    void storeMemoryTrace(std::unique_ptr<TTrace> trace)
    {
        if (trace == nullptr || _store == nullptr)
            return;
        trace->setMemoryName();
        _store->addTrace(std::move(trace));
    }

    // Writes a stored trace to the file; on success it keeps its index, takes the file's name and
    // emits its signalSavedMemoryFile.
    template <typename... TArgs> bool saveStoredTrace(TTrace* trace, const QString& path, TArgs... args)
    {
        if (trace == nullptr || _formatter == nullptr || !_formatter->saveTraceData(trace, path, args...))
            return false;
        trace->updateNameFromFile();
        emit trace->signalSavedMemoryFile();
        return true;
    }

private:
    std::unique_ptr<TFormatter> _formatter;
    std::unique_ptr<TStore> _store;
};

} // namespace ZData::Abstract
