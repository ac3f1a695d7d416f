// Settings profiles as YAML text: parsed into the settings store, then walked through groups, arrays
// and values as the services read them. No exception may escape the store.
#include "FuzzEnvironment.h"

#include "core/managers/stm/ZSettings.h"

namespace {

void walk(ZCore::ZSettings& settings, const YAML::Node& node, int depth)
{
    if (depth > 4 || !node.IsMap())
        return;
    for (const auto& entry : node) {
        if (!entry.first.IsScalar())
            continue;
        const QString key = QString::fromStdString(entry.first.Scalar());
        settings.contains(key);
        const YAML::Node value = settings.value(key);
        if (value.IsScalar()) {
            double number = 0.0;
            YAML::convert<double>::decode(value, number);
        } else if (value.IsSequence()) {
            const int count = settings.beginReadArray(key);
            for (int i = 0; i < count && i < 8; ++i)
                settings.setArrayIndex(i);
            settings.endArray();
        } else if (value.IsMap()) {
            settings.beginGroup(key);
            walk(settings, value, depth + 1);
            settings.endGroup();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnvironment::ensure();
    ZCore::ZSettings settings;
    settings.parseRaw(QString::fromUtf8(FuzzEnvironment::bytes(data, size)));
    settings.endAllGroups();
    ZCore::ZSettings copy;
    settings.cloneCurrentInto(&copy);
    // The top-level keys, then each group the way the services open it.
    YAML::Node root;
    try {
        root = YAML::Load(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const YAML::Exception&) {
        return 0;
    }
    walk(settings, root, 0);
    settings.endAllGroups();
    return 0;
}
