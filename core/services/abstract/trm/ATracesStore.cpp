/*
 * Implements a mode's stored-trace list. The constructor builds and creates the traces folder.
 * Adds, removals and clears update the owned vector and emit signals around each change, so
 * listeners see indexes that are still valid. The settings side writes the file paths of
 * file-loaded traces as the "loaded" array, while restoring only empties the list.
 */
#include "core/services/abstract/trm/ATracesStore.h"

#include "core/common/Formats.h"
#include "core/common/Utility.h"
#include "core/common/modules/Path.h"
#include "core/managers/stm/ZSettings.h"

namespace ZData::Abstract {

namespace {
// Name of the settings array that lists the files of the loaded traces; each item holds one
// PATH_KEY value.
const QString LOADED_KEY = QStringLiteral("loaded");
const QString PATH_KEY = QStringLiteral("path");
const QString DESCRIPTION_KEY = QStringLiteral("description");
const QString DESCRIPTION = QStringLiteral("list of loaded traces");
} // namespace

ATracesStore::ATracesStore(TNames names, const QString& module, const QString& data_dir)
    : _names(std::move(names))
{
    logStep(_names.tag.toUtf8().constData(), QtDebugMsg);
    // _component_name is ready here, because default member initialisers run before the
    // constructor body.
    _traces_dir = FMT_PATH_3.arg(ZCore::UtilityModules::Path::dataDir(data_dir), _component_name, module);
    logStep("initDirs", QtDebugMsg);
    if (!ZCore::UtilityModules::Path::makeDir(_traces_dir, _names.dir_label))
        ZCore::Utility::logLine(tag(), QtCriticalMsg,
                                QStringLiteral(">> ") + qtTrId("wb_err_trace_cant_create_dirs") +
                                    _traces_dir);
    // Room for the full list up front, so appends up to the limit never reallocate the vector.
    _traces.reserve(MAX_TRACES);
}

ATracesStore::~ATracesStore() = default;

bool ATracesStore::addTraceData(std::unique_ptr<ATraceData> trace)
{
    if (trace == nullptr)
        return false;
    // With MAX_TRACES at 6, a seventh add is refused, and the trace is deleted when the parameter
    // goes out of scope.
    if (getTracesCount() >= MAX_TRACES) {
        ZCore::Utility::logLine(tag(), QtWarningMsg, QStringLiteral(">> traces list is full"));
        return false;
    }
    _traces.push_back(std::move(trace));
    // The new trace's index is the last one, so the first trace added reports 0.
    emit signalLoadedTrace(getTracesCount() - 1);
    // Emitted only by the add that reaches exactly the limit, never by a refused add.
    if (getTracesCount() == MAX_TRACES)
        emit signalBecameFull();
    return true;
}

int ATracesStore::appendTraceData(std::unique_ptr<ATraceData> trace)
{
    // A null trace is ignored but still answers the count; with no limit check here, the list can
    // grow past MAX_TRACES without signalBecameFull.
    if (trace != nullptr)
        _traces.push_back(std::move(trace));
    return getTracesCount();
}

std::unique_ptr<ATraceData> ATracesStore::takeTraceData(const ATraceData* trace, int& idx)
{
    idx = -1;
    if (trace == nullptr)
        return nullptr;
    // Matches by pointer identity; idx reports the position the trace held, or stays -1 for null
    // or unlisted traces.
    for (size_t i = 0; i < _traces.size(); ++i) {
        if (_traces[i].get() != trace)
            continue;
        std::unique_ptr<ATraceData> taken = std::move(_traces[i]);
        // Later entries move down one place, so their indexes drop by one.
        _traces.erase(_traces.begin() + std::ptrdiff_t(i));
        idx = int(i);
        return taken;
    }
    return nullptr;
}

void ATracesStore::removeTrace(int idx)
{
    // An index out of 0 .. count-1 is only logged: no signals and no change.
    if (idx < 0 || idx >= getTracesCount()) {
        ZCore::Utility::logLine(tag(), QtWarningMsg,
                                QStringLiteral(">> tried to remove trace at wrong index: ") +
                                    QString::number(idx));
        return;
    }
    // Sent while the trace is still listed at idx, so listeners can still read it there.
    emit signalRemovingTrace(idx);
    // Out of the list before it is deleted, so nothing reached from the deletion sees it listed.
    std::unique_ptr<ATraceData> removed = std::move(_traces[size_t(idx)]);
    _traces.erase(_traces.begin() + idx);
    removed.reset();
    emit signalRemovedTrace(idx);
    // signalBecameEmpty is sent only when the last trace goes.
    if (_traces.empty())
        emit signalBecameEmpty();
}

void ATracesStore::clearTraces()
{
    // All three signals are sent even when the list was already empty.
    emit signalClearingTraces();
    deleteAllTraces();
    emit signalClearedTraces();
    emit signalBecameEmpty();
}

void ATracesStore::deleteAllTraces()
{
    // The traces are deleted when old leaves scope, after _traces is already empty. The swap left
    // _traces without capacity, so it is reserved again.
    std::vector<std::unique_ptr<ATraceData>> old;
    old.swap(_traces);
    _traces.reserve(MAX_TRACES);
}

quint16 ATracesStore::getSavedTracesCount() const
{
    quint16 count = 0;
    for (const auto& trace : _traces)
        if (trace->isLoadedFromFile())
            ++count;
    return count;
}

ATraceData* ATracesStore::getTraceData(int idx) const
{
    if (idx < 0 || idx >= getTracesCount())
        return nullptr;
    return _traces[size_t(idx)].get();
}

void ATracesStore::generateDefaultSettings(ZCore::ZSettings* settings)
{
    logStep("generateDefaultSettings", QtInfoMsg);
    settings->setValue(DESCRIPTION_KEY, DESCRIPTION);
}

void ATracesStore::saveSettings(ZCore::ZSettings* settings)
{
    logStep("saveSettings", QtInfoMsg);
    // Drops the old array first, so traces no longer on file vanish from it; with no file traces,
    // the key stays absent.
    settings->remove(LOADED_KEY);
    if (getSavedTracesCount() == 0)
        return;
    settings->beginWriteArray(LOADED_KEY);
    // Only traces with a file get an item, so item indexes are dense: [memory, file A, file B]
    // writes items 0 and 1.
    int item = 0;
    for (const auto& trace : _traces) {
        if (!trace->isLoadedFromFile())
            continue;
        settings->setArrayIndex(item++);
        settings->setValue(PATH_KEY, trace->getFilePath());
    }
    settings->endArray();
}

void ATracesStore::restoreSettings(ZCore::ZSettings* settings)
{
    (void)settings;
    logStep("restoreSettings", QtInfoMsg);
    // Nothing is read back from "loaded"; the list is only emptied.
    clearTraces();
}

void ATracesStore::logStep(const char* step, QtMsgType type) const
{
    // A line such as ">> ZData::HX::TrM::HXTracesStore::saveSettings.." under the store's tag.
    ZCore::Utility::logLine(tag(), type,
                            QStringLiteral(">> ") + _names.qualified + QStringLiteral("::") +
                                QString::fromLatin1(step) + QStringLiteral(".."));
}

} // namespace ZData::Abstract
