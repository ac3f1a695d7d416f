/*
 * Keeps a settings profile as one yaml-cpp document in memory and reads and writes it through a
 * stack of group nodes. _group_stack holds the root first and each open group after it.
 * _current_group is the top of that stack, the node that value, contains, remove and setValue act
 * on. Loading parses the text, refuses a document that is not a mapping, and expands its aliases
 * into plain copies. flush closes every group and writes the root to _file_name. Arrays are groups
 * whose items are subgroups named by index, and lookups and writes run through guarded.
 */
#include "core/managers/stm/ZSettings.h"

#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/common/modules/Path.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <locale>
#include <sstream>

namespace ZCore {

namespace {

std::string toKey(const QString& key)
{
    return key.toStdString();
}

// Bounds of a loaded document once its aliases are expanded: a cyclic alias nests without end,
// and aliases of aliases multiply the nodes.
constexpr int MAX_DEPTH = 128;
constexpr size_t MAX_NODES = 100000; // far above any profile, kit or table file

// A deep copy in which every alias becomes a node of its own. Throws YAML::Exception when the
// bounds above are passed.
YAML::Node expandAliases(const YAML::Node& node, int depth, size_t& nodes)
{
    // A node nested more than 128 levels below the root throws here. An alias cycle always gets
    // here, because the copy follows the alias without end.
    if (depth > MAX_DEPTH)
        throw YAML::Exception(node.Mark(), "nesting too deep (an alias refers to its own group?)");
    // The count runs across the whole document, so an alias used three times counts its subtree
    // three times.
    if (++nodes > MAX_NODES)
        throw YAML::Exception(node.Mark(), "too many entries once aliases are expanded");
    switch (node.Type()) {
    case YAML::NodeType::Scalar: {
        // The copy is built from the scalar's text, so it shares no node with the loaded document;
        // tag and style are carried across.
        YAML::Node copy(node.Scalar());
        copy.SetTag(node.Tag());
        copy.SetStyle(node.Style());
        return copy;
    }
    case YAML::NodeType::Sequence: {
        YAML::Node copy(YAML::NodeType::Sequence);
        for (const YAML::Node& item : node)
            copy.push_back(expandAliases(item, depth + 1, nodes));
        copy.SetStyle(node.Style());
        return copy;
    }
    case YAML::NodeType::Map: {
        YAML::Node copy(YAML::NodeType::Map);
        for (const auto& entry : node) {
            YAML::Node value = expandAliases(entry.second, depth + 1, nodes);
            // Scalar keys go in by their text. A key that is itself a sequence or a mapping is
            // expanded too and inserted with force_insert.
            if (entry.first.IsScalar())
                copy[entry.first.Scalar()] = value;
            else
                copy.force_insert(expandAliases(entry.first, depth + 1, nodes), value);
        }
        copy.SetStyle(node.Style());
        return copy;
    }
    case YAML::NodeType::Null:
        return YAML::Node(YAML::NodeType::Null);
    default:
        return YAML::Node();
    }
}

} // namespace

// Runs op and reports whether it finished. A yaml-cpp or other standard exception becomes a
// warning naming the action and the key, and the result is false.
template <typename Op> bool ZSettings::guarded(const char* what, const QString& key, Op&& op) const
{
    try {
        op();
        return true;
    } catch (const YAML::Exception& error) {
        logWarning(QStringLiteral(">> %1 refused for key '%2': %3")
                       .arg(QLatin1String(what), key, QString::fromUtf8(error.what())));
    } catch (const std::exception& error) {
        logWarning(QStringLiteral(">> %1 refused for key '%2': %3")
                       .arg(QLatin1String(what), key, QString::fromUtf8(error.what())));
    }
    return false;
}

ZSettings::ZSettings()
{
    // A default profile is an empty root mapping with no file name, so flush writes nothing.
    setRoot(YAML::Node(YAML::NodeType::Map));
}

ZSettings::ZSettings(const QString& file_name) : ZSettings(file_name, true) {}

ZSettings::ZSettings(const QString& file_name, bool report)
{
    std::string text;
    QFile file(file_name);
    // A missing file is an empty profile; one that exists but cannot be read is not, or the
    // first flush would write an empty document over it.
    if (QFileInfo::exists(file_name) || QFileInfo(file_name).isSymLink()) {
        if (!file.open(QIODevice::ReadOnly)) {
            _load_error = file.errorString();
        } else {
            const QByteArray bytes = file.readAll();
            // A read error partway through the file sets _load_error, which skips parsing the
            // partial text.
            if (file.error() != QFileDevice::NoError)
                _load_error = file.errorString();
            text.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
        }
    }
    if (_load_error.isEmpty()) {
        try {
            setRoot(parseDocument(text));
            _file_name = file_name;
            return;
        } catch (const YAML::Exception& error) {
            _load_error = QString::fromUtf8(error.what());
        }
    }
    // Inert: no groups and no file name, so the file is never written over.
    _current_group.reset(YAML::Node(YAML::NodeType::Map));
    if (report)
        logCritical(qtTrId("wb_err_settings_parsing_failed").arg(_load_error, file_name));
}

ZSettings::~ZSettings() = default;

QString ZSettings::tag() const
{
    return QStringLiteral("ZSettings");
}

void ZSettings::beginGroup(const QString& name)
{
    // On an inert profile no group opens; the matching endGroup then does nothing, because it
    // never pops the last entry.
    if (_group_stack.empty() || !_current_group.IsDefined())
        return;
    guarded("beginGroup", name, [&] {
        const std::string key = toKey(name);
        // A missing or null key becomes an empty mapping, so "Scan:" with no value opens as an
        // empty group.
        if (!_current_group[key].IsDefined() || _current_group[key].IsNull())
            _current_group[key] = YAML::Node(YAML::NodeType::Map);
        YAML::Node child = _current_group[key];
        if (!child.IsMap()) {
            // Entries written below a value that is no mapping are kept apart from the document.
            logWarning(QStringLiteral(">> key is not a group, its value is left unchanged: ") + name);
            // reset rebinds child to a fresh mapping without touching the document's node, whereas
            // assignment would overwrite the stored value.
            child.reset(YAML::Node(YAML::NodeType::Map));
        }
        _group_stack.push_back(child);
        _current_group.reset(child);
        _last_group_name = name;
    });
}

void ZSettings::endGroup()
{
    // The root at the bottom of the stack is never popped, so extra endGroup calls do nothing.
    if (_group_stack.size() < 2)
        return;
    _group_stack.pop_back();
    _current_group.reset(_group_stack.back());
}

void ZSettings::endAllGroups()
{
    while (_group_stack.size() > 1)
        endGroup();
    _in_array_item = false;
}

void ZSettings::beginWriteArray(const QString& name)
{
    beginGroup(name);
}

int ZSettings::beginReadArray(const QString& name)
{
    beginGroup(name);
    if (_group_stack.empty())
        return 0;
    int size = 0;
    // The size counts every entry of the group whatever its key; items 0, 1 and 2 give 3.
    guarded("beginReadArray", name, [&] { size = static_cast<int>(_current_group.size()); });
    return size;
}

void ZSettings::setArrayIndex(int index)
{
    // The previous item is closed before the next opens, so setArrayIndex(0) followed by
    // setArrayIndex(1) leaves name/1 open, not name/0/1.
    if (_in_array_item) {
        _in_array_item = false;
        endGroup();
    }
    _in_array_item = true;
    beginGroup(QString::number(index));
}

void ZSettings::endArray()
{
    if (_in_array_item)
        endGroup();
    endGroup();
    _in_array_item = false;
}

YAML::Node ZSettings::value(const QString& key) const
{
    YAML::Node result;
    guarded("value", key, [&] {
        // Lookups go through a const node: the non-const subscript would insert the key.
        const YAML::Node& group = _current_group;
        const YAML::Node child = group[toKey(key)];
        if (child.IsDefined())
            result = YAML::Clone(child);
    });
    return result;
}

bool ZSettings::contains(const QString& key) const
{
    bool found = false;
    guarded("contains", key, [&] {
        const YAML::Node& group = _current_group;
        found = group[toKey(key)].IsDefined();
    });
    return found;
}

bool ZSettings::isEmpty() const
{
    bool empty = true;
    guarded("isEmpty", _last_group_name, [&] { empty = _current_group.size() == 0; });
    return empty;
}

bool ZSettings::remove(const QString& key)
{
    bool removed = false;
    guarded("remove", key, [&] { removed = _current_group.remove(toKey(key)); });
    return removed;
}

void ZSettings::setValue(const QString& key, bool value)
{
    setScalar(key, value ? "true" : "false");
}

void ZSettings::setValue(const QString& key, double value)
{
    if (std::isnan(value)) {
        setScalar(key, ".nan");
    } else if (std::isinf(value)) {
        setScalar(key, value > 0 ? ".inf" : "-.inf");
    } else {
        std::ostringstream text;
        // The classic locale keeps a dot as the decimal point, and 17 digits let the text read
        // back as the same double: 0.1 prints as 0.10000000000000001.
        text.imbue(std::locale::classic());
        text.precision(17);
        text << value;
        setScalar(key, text.str());
    }
}

void ZSettings::setValue(const QString& key, float value)
{
    setValue(key, static_cast<double>(value));
}

void ZSettings::setValue(const QString& key, const QString& value)
{
    guarded("setValue", key, [&] { _current_group[toKey(key)] = YAML::Node(value); });
}

void ZSettings::setValue(const QString& key, const char* value)
{
    setValue(key, QString::fromUtf8(value));
}

void ZSettings::setNote(const QString& key, const QString& note)
{
    // The note is a sibling key: setNote("rate", ...) writes "rate_NOTE".
    setValue(key + QStringLiteral("_NOTE"), note);
}

bool ZSettings::flush()
{
    // A profile without a file name, whether inert or parsed from text, reports success without
    // writing.
    if (_file_name.isEmpty())
        return true;
    Utility::logLine(tag(), QtDebugMsg, QStringLiteral(">> flushing settings at path: ") + _file_name);
    // After this call the profile is left at its root, with no group or array item open.
    endAllGroups();
    if (_group_stack.empty())
        return false;

    QByteArray bytes;
    const bool emitted = guarded("flush", _file_name, [&] {
        YAML::Emitter out;
        // The root is emitted, the first stack entry, not the current group.
        out << _group_stack.front();
        bytes = QByteArray(out.c_str(), static_cast<int>(out.size()));
        bytes.append('\n');
        // The emitter reports errors through good() instead of throwing, so this throw routes them
        // into guarded's warning.
        if (!out.good())
            throw YAML::Exception(YAML::Mark::null_mark(), out.GetLastError());
    });

    if (!emitted || !UtilityModules::Path::saveFile(_file_name, bytes)) {
        logCritical(qtTrId("wb_err_settings_failed_flush").arg(_file_name));
        return false;
    }
    return true;
}

void ZSettings::parseRaw(const QString& text)
{
    try {
        setRoot(parseDocument(text.toStdString()));
        // Text has no file of its own, so flush writes nothing until setFileName is called. On a
        // parse error the earlier document and file name stay.
        _file_name.clear();
    } catch (const YAML::Exception& error) {
        logCritical(qtTrId("wb_err_settings_parsing_raw_failed").arg(QString::fromUtf8(error.what())));
    }
}

void ZSettings::cloneCurrentInto(ZSettings* target) const
{
    Z_ASSERT((target) != nullptr);
    if (!target)
        return;
    guarded("cloneCurrentInto", _last_group_name, [&] {
        // Assignment rebinds the content of the target's group in place inside its document.
        target->_current_group = YAML::Clone(_current_group);
        if (!target->_group_stack.empty())
            target->_current_group.reset(target->_group_stack.back());
    });
}

void ZSettings::setFileName(const QString& file_name)
{
    Z_ASSERT(!file_name.isEmpty());
    _file_name = file_name;
}

void ZSettings::resetFileName()
{
    _file_name.clear();
}

void ZSettings::setScalar(const QString& key, const std::string& text)
{
    guarded("setValue", key, [&] { _current_group[toKey(key)] = YAML::Node(text); });
}

void ZSettings::setRoot(const YAML::Node& root)
{
    _group_stack.clear();
    _group_stack.push_back(root);
    _current_group.reset(root);
    _in_array_item = false;
}

void ZSettings::logCritical(const QString& text) const
{
    Utility::logLine(tag(), QtCriticalMsg, QStringLiteral(">> ") + text);
}

void ZSettings::logWarning(const QString& text) const
{
    Utility::logLine(tag(), QtWarningMsg, text);
}

YAML::Node ZSettings::parseDocument(const std::string& text)
{
    YAML::Node document = YAML::Load(text);
    // Empty text or a null document gives an empty profile.
    if (!document.IsDefined() || document.IsNull())
        return YAML::Node(YAML::NodeType::Map);
    // A top-level scalar or sequence is refused, because groups need a mapping at the root.
    if (!document.IsMap())
        throw YAML::Exception(YAML::Mark::null_mark(), "the document is not a mapping");
    size_t nodes = 0;
    return expandAliases(document, 0, nodes);
}

} // namespace ZCore
