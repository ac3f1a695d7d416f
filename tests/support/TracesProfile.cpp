/*
 * Brings the settings, the services and the configurator up on a test data folder, and writes,
 * reads and checks the "Traces"/"loaded" array of the live profile. Each accessor opens the group,
 * does its work and closes every group and array it opened. Each one returns early without
 * touching anything when there are no live settings: an empty list, or false.
 */
#include "TracesProfile.h"

#include "core/common/YamlQString.h"
#include "core/configurator/AppConfigurator.h"
#include "core/configurator/ServicesRepo.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ZSettings.h"

namespace TqsTest::TracesProfile {

namespace {
const QString GROUP = QStringLiteral("Traces");
const QString LOADED = QStringLiteral("loaded");
const QString PATH = QStringLiteral("path");
} // namespace

bool initServices(const QString& data_dir)
{
    // The data folder is set before init, so the profile is opened in that folder.
    ZCore::MSettings::instance().setDataDir(data_dir);
    if (!ZCore::MSettings::instance().init())
        return false;
    ServicesRepo::init();
    if (!ZCore::AppConfigurator::instance().init())
        return false;
    // Dependencies are resolved only once the configurator initialised, and DEFAULT is loaded last
    // so that a preset is active.
    ServicesRepo::initDependencies();
    ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
    return true;
}

void setLoaded(const QStringList& paths)
{
    ZCore::ZSettings* live = ZCore::MSettings::instance().settings();
    if (live == nullptr)
        return;
    live->beginGroup(GROUP);
    // The old list is removed first, so no entry of a longer earlier list is left behind the new
    // ones.
    live->remove(LOADED);
    live->beginWriteArray(LOADED);
    for (int i = 0; i < paths.size(); ++i) {
        live->setArrayIndex(i);
        // The marker entry stores "path" as a group holding a "file" key, so that entry's path is
        // a map and not a string.
        if (paths.at(i) == NOT_A_SCALAR) {
            live->beginGroup(PATH);
            live->setValue(QStringLiteral("file"), QStringLiteral("x.s1p"));
            live->endGroup();
        } else {
            live->setValue(PATH, paths.at(i));
        }
    }
    live->endArray();
    live->endGroup();
}

QStringList loaded()
{
    QStringList paths;
    ZCore::ZSettings* live = ZCore::MSettings::instance().settings();
    if (live == nullptr)
        return paths;
    live->beginGroup(GROUP);
    const int count = live->beginReadArray(LOADED);
    for (int i = 0; i < count; ++i) {
        live->setArrayIndex(i);
        // A path that does not read as a string, such as the marker's map, falls back to an empty
        // string.
        paths << live->value(PATH).as<QString>(QString());
    }
    live->endArray();
    live->endGroup();
    return paths;
}

bool hasLoaded()
{
    ZCore::ZSettings* live = ZCore::MSettings::instance().settings();
    if (live == nullptr)
        return false;
    live->beginGroup(GROUP);
    // Only the presence of the key is checked, not how many entries it has.
    const bool has = live->contains(LOADED);
    live->endGroup();
    return has;
}

} // namespace TqsTest::TracesProfile
