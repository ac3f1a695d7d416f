#pragma once

namespace ZData::Abstract {
class ASCalibration;
class ASDataScan;
class ASDeviceParams;
class ASTraces;
} // namespace ZData::Abstract

namespace ZCore::Abstract {
class ASSettingsUpgrader;
}

namespace ZCore {

// The five services of one device class, loaded and unloaded together. The services are not owned.
class AppConfigPreset {
public:
    AppConfigPreset(ZData::Abstract::ASCalibration* cb, ZData::Abstract::ASDataScan* ds,
                    ZData::Abstract::ASDeviceParams* dp, ZCore::Abstract::ASSettingsUpgrader* su,
                    ZData::Abstract::ASTraces* tr);

    // A service that fails to load or unload is reported; the others still run.
    void load();
    void unload();

    ZData::Abstract::ASCalibration* cb() const { return _cb; }
    ZData::Abstract::ASDataScan* ds() const { return _ds; }
    ZData::Abstract::ASDeviceParams* dp() const { return _dp; }
    ZCore::Abstract::ASSettingsUpgrader* su() const { return _su; }
    ZData::Abstract::ASTraces* tr() const { return _tr; }

private:
    ZData::Abstract::ASCalibration* _cb;
    ZData::Abstract::ASDataScan* _ds;
    ZData::Abstract::ASDeviceParams* _dp;
    ZCore::Abstract::ASSettingsUpgrader* _su;
    ZData::Abstract::ASTraces* _tr;
};

} // namespace ZCore
