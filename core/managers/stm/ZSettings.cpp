#include "core/managers/stm/ZSettings.h"

#include "core/common/ZAssert.h"
#include "core/common/modules/Path.h"

#include <QDebug>
#include <QFile>
#include <cmath>
#include <locale>
#include <sstream>

namespace ZCore {

namespace {

std::string toKey(const QString& key)
{
    return key.toStdString();
}

} // namespace

ZSettings::ZSettings()
{
    setRoot(YAML::Node(YAML::NodeType::Map));
}

ZSettings::ZSettings(const QString& file_name)
{
    std::string text;
    QFile file(file_name);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        text.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    try {
        setRoot(parseDocument(text));
        _file_name = file_name;
    } catch (const YAML::Exception& error) {
        // Inert: no groups and no file name, so the broken file is never written over.
        _current_group.reset(YAML::Node(YAML::NodeType::Map));
        _parse_error = true;
        logCritical(qtTrId("wb_err_settings_parsing_failed").arg(QString::fromUtf8(error.what()), file_name));
    }
}

ZSettings::~ZSettings()
{
    flush();
}

QString ZSettings::tag() const
{
    return QStringLiteral("ZSettings");
}

void ZSettings::beginGroup(const QString& name)
{
    if (_group_stack.empty() || !_current_group.IsDefined())
        return;
    const std::string key = toKey(name);
    if (!_current_group[key].IsDefined() || _current_group[key].IsNull())
        _current_group[key] = YAML::Node(YAML::NodeType::Map);
    YAML::Node child = _current_group[key];
    if (!child.IsMap()) {
        // Entries written below a value that is no mapping are kept apart from the document.
        qWarning().noquote().nospace() << tag() << " "
                                       << ">> key is not a group, its value is left unchanged: " << name;
        child.reset(YAML::Node(YAML::NodeType::Map));
    }
    _group_stack.push_back(child);
    _current_group.reset(child);
    _last_group_name = name;
}

void ZSettings::endGroup()
{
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
    return static_cast<int>(_current_group.size());
}

void ZSettings::setArrayIndex(int index)
{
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
    // Lookups go through a const node: the non-const subscript would insert the key.
    const YAML::Node& group = _current_group;
    const YAML::Node child = group[toKey(key)];
    if (!child.IsDefined())
        return YAML::Node();
    return YAML::Clone(child);
}

bool ZSettings::contains(const QString& key) const
{
    const YAML::Node& group = _current_group;
    return group[toKey(key)].IsDefined();
}

bool ZSettings::isEmpty() const
{
    return _current_group.size() == 0;
}

bool ZSettings::remove(const QString& key)
{
    return _current_group.remove(toKey(key));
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
    _current_group[toKey(key)] = YAML::Node(value);
}

void ZSettings::setValue(const QString& key, const char* value)
{
    setValue(key, QString::fromUtf8(value));
}

void ZSettings::setNote(const QString& key, const QString& note)
{
    setValue(key + QStringLiteral("_NOTE"), note);
}

bool ZSettings::flush()
{
    if (_file_name.isEmpty())
        return true;
    qDebug().noquote().nospace() << tag() << " "
                                 << ">> flushing settings at path: " << _file_name;
    endAllGroups();
    if (_group_stack.empty())
        return false;

    YAML::Emitter out;
    out << _group_stack.front();
    QByteArray bytes(out.c_str(), static_cast<int>(out.size()));
    bytes.append('\n');

    if (!out.good() || !UtilityModules::Path::saveFile(_file_name, bytes)) {
        logCritical(qtTrId("wb_err_settings_failed_flush").arg(_file_name));
        return false;
    }
    return true;
}

void ZSettings::parseRaw(const QString& text)
{
    try {
        setRoot(parseDocument(text.toStdString()));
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
    // Assignment rebinds the content of the target's group in place inside its document.
    target->_current_group = YAML::Clone(_current_group);
    if (!target->_group_stack.empty())
        target->_current_group.reset(target->_group_stack.back());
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
    _current_group[toKey(key)] = YAML::Node(text);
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
    qCritical().noquote().nospace() << tag() << " "
                                    << ">> " << text;
}

YAML::Node ZSettings::parseDocument(const std::string& text)
{
    YAML::Node document = YAML::Load(text);
    if (!document.IsDefined() || document.IsNull())
        return YAML::Node(YAML::NodeType::Map);
    if (!document.IsMap())
        throw YAML::Exception(YAML::Mark::null_mark(), "the document is not a mapping");
    return document;
}

} // namespace ZCore
