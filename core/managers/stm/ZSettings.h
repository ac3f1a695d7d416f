#pragma once

#include "core/common/ITaggable.h"
#include "core/common/YamlQString.h"

#include <QString>
#include <deque>
#include <string>
#include <type_traits>
#include <yaml-cpp/yaml.h>

namespace ZCore {

// One YAML document in memory with a stack of open groups, written back to its file by flush.
// Only flush writes: a store that is destroyed leaves its file as it was, so that the owner saves
// where it can report a failure (and not from a destructor that may run after main returns).
//
// yaml-cpp nodes are handles: assigning one node to another that already refers to something
// rebinds the target's content inside its document. Handles to groups are therefore only ever
// re-seated with Node::reset, pushed or popped, never assigned.
//
// A file that exists but cannot be read or parsed leaves the store inert: no groups and no file
// name, so the file is never written over. Aliases of a loaded document are expanded into copies,
// so that no two keys share a node. No yaml-cpp exception leaves the class: an operation that
// cannot be done is refused with a warning.
class ZSettings : public ITaggable {
public:
    ZSettings();
    explicit ZSettings(const QString& file_name);
    // As above; with report false a file that cannot be used is not reported here (the caller
    // reports loadError() in its own words).
    ZSettings(const QString& file_name, bool report);
    // Writes nothing; unsaved changes are dropped.
    ~ZSettings() override;

    ZSettings(const ZSettings&) = delete;
    ZSettings& operator=(const ZSettings&) = delete;

    QString tag() const override;

    void beginGroup(const QString& name);
    void endGroup();
    void endAllGroups();

    void beginWriteArray(const QString& name);
    // Enters the array group and returns its number of entries.
    int beginReadArray(const QString& name);
    void setArrayIndex(int index);
    void endArray();

    // Detached deep copy of the key's node in the current group; a null node when missing.
    YAML::Node value(const QString& key) const;
    bool contains(const QString& key) const;
    bool isEmpty() const;
    bool remove(const QString& key);

    void setValue(const QString& key, bool value);
    void setValue(const QString& key, double value);
    void setValue(const QString& key, float value);
    void setValue(const QString& key, const QString& value);
    void setValue(const QString& key, const char* value);
    // Integers in decimal, enumerations as their integer value.
    template <
        typename T,
        std::enable_if_t<(std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>, int> = 0>
    void setValue(const QString& key, T value)
    {
        if constexpr (std::is_enum_v<T>) {
            setValue(key, static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (std::is_signed_v<T>) {
            setScalar(key, std::to_string(static_cast<long long>(value)));
        } else {
            setScalar(key, std::to_string(static_cast<unsigned long long>(value)));
        }
    }

    // The companion key "<key>_NOTE" with an explanation of the allowed values; never read back.
    void setNote(const QString& key, const QString& note);

    // Writes the whole document to the file name and returns to the root group. False when the
    // file could not be written; nothing is written (and true is returned) without a file name.
    bool flush();
    // Replaces the document by the parsed text; on a parse error the store is left unchanged.
    void parseRaw(const QString& text);
    // The target's current group becomes a deep copy of this store's current group.
    void cloneCurrentInto(ZSettings* target) const;

    void setFileName(const QString& file_name);
    void resetFileName();
    QString fileName() const { return _file_name; }

    // Why the file given at construction could not be used; empty when it was read (or missing).
    QString loadError() const { return _load_error; }
    // The file given to the constructor could not be read or parsed; the store is empty and has
    // no file name.
    bool hasParseError() const { return !_load_error.isEmpty(); }

private:
    void setScalar(const QString& key, const std::string& text);
    void setRoot(const YAML::Node& root);
    void logCritical(const QString& text) const;
    void logWarning(const QString& text) const;
    // Runs op, turning a yaml-cpp exception into a warning naming what was refused.
    template <typename Op> bool guarded(const char* what, const QString& key, Op&& op) const;
    static YAML::Node parseDocument(const std::string& text);

    std::deque<YAML::Node> _group_stack;
    YAML::Node _current_group;
    QString _last_group_name;
    bool _in_array_item = false;
    QString _file_name;
    QString _load_error;
};

} // namespace ZCore
