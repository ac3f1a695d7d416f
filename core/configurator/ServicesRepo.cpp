/*
 * Fills five role lists with the services' singletons, one row per device class, and hands out the
 * entry of a class. init must run first: until then the lists are empty and every lookup returns
 * null. initDependencies walks the filled lists in role order, and dataScanList returns the data
 * scan list so that callers can connect all of its services at once.
 */
#include "core/configurator/ServicesRepo.h"
#include "core/common/Utility.h"

#include "core/common/ZAssert.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/SHXDeviceParams.h"
#include "core/services/HX/SHXSettingsUpgrader.h"
#include "core/services/HX/cal/SHXCalibration.h"
#include "core/services/HX/trm/SHXTraces.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/STQDeviceParams.h"
#include "core/services/TQ/STQSettingsUpgrader.h"
#include "core/services/TQ/cal/STQCalibration.h"
#include "core/services/TQ/trm/STQTraces.h"
#include "core/services/default/SDefSettingsUpgrader.h"
#include "core/services/kmo/SKMOCalibration.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/SKMODeviceParams.h"
#include "core/services/kmo/SKMOSettingsUpgrader.h"
#include "core/services/kmo/SKMOTraces.h"
#include "core/services/null/SNullCalibration.h"
#include "core/services/null/SNullDataScan.h"
#include "core/services/null/SNullDeviceParams.h"
#include "core/services/null/SNullSettingsUpgrader.h"
#include "core/services/null/SNullTraces.h"
#include "core/services/qftest/SQFTDataScan.h"

#include <QDebug>

using ZData::EDeviceClasses;

namespace ServicesRepo {

namespace {

using ZCore::Abstract::ASSettingsUpgrader;
using ZData::Abstract::ASCalibration;
using ZData::Abstract::ASDataScan;
using ZData::Abstract::ASDeviceParams;
using ZData::Abstract::ASTraces;

// File-wide state, empty until init; row i belongs to the device class with value i.
QList<ASCalibration*> _cb_list;
QList<ASDataScan*> _ds_list;
QList<ASDeviceParams*> _dp_list;
QList<ASSettingsUpgrader*> _su_list;
QList<ASTraces*> _tr_list;

// A class beyond _COUNT trips the assertion, and the bounds check below still returns null for it.
template <typename T> T* entry(const QList<T*>& list, EDeviceClasses device_class)
{
    Z_ASSERT(quint32(device_class) < quint32(ZData::EDeviceClasses::_COUNT));
    const quint32 index = quint32(device_class);
    // This covers lists shorter than the class count, such as the empty lists before init.
    if (index >= quint32(list.size()))
        return nullptr;
    return list.at(int(index));
}

template <typename T> void initEach(const QList<T*>& list)
{
    // A null row is skipped, and a service that stands in several rows is initialised once for
    // each row.
    for (T* service : list)
        if (service)
            service->initDependencies();
}

} // namespace

QString tag()
{
    return QStringLiteral("ServicesRepo");
}

// Until a mode's own services exist, its row holds the null services.
void init()
{
    using namespace ZData::NullImpl;
    ZCore::Utility::logLine(tag(), QtDebugMsg, QStringLiteral(">> initializing services repo.."));

    // The services are built role by role and, within a role, in class order (DEFAULT, VNA_TQ, VNA_HX,
    // VNA_QF_TEST, KMO, BEX), each at its first entry: the null service of a role comes first where
    // DEFAULT holds it and in the QFT column where DEFAULT has a service of its own.
    ASCalibration* const null_cb = &SNullCalibration::instance();
    ASCalibration* const tq_cb = &ZData::TQ::STQCalibration::instance();
    ASCalibration* const hx_cb = &ZData::HX::SHXCalibration::instance();
    ASCalibration* const kmo_cb = &ZData::KMO::SKMOCalibration::instance();
    // With the class order DEFAULT, VNA_TQ, VNA_HX, VNA_QF_TEST, KMO, BEX, the null calibration
    // serves DEFAULT, VNA_QF_TEST and BEX.
    _cb_list = {null_cb, tq_cb, hx_cb, null_cb, kmo_cb, null_cb};
    ASDataScan* const null_ds = &SNullDataScan::instance();
    ASDataScan* const tq_ds = &ZData::TQ::STQDataScan::instance();
    ASDataScan* const hx_ds = &ZData::HX::SHXDataScan::instance();
    ASDataScan* const qft_ds = &ZData::QFT::SQFTDataScan::instance();
    ASDataScan* const kmo_ds = &ZData::KMO::SKMODataScan::instance();
    // Data scan is the only role where VNA_QF_TEST has a service of its own.
    _ds_list = {null_ds, tq_ds, hx_ds, qft_ds, kmo_ds, null_ds};
    ASDeviceParams* const null_dp = &SNullDeviceParams::instance();
    ASDeviceParams* const tq_dp = &ZData::TQ::STQDeviceParams::instance();
    ASDeviceParams* const hx_dp = &ZData::HX::SHXDeviceParams::instance();
    ASDeviceParams* const kmo_dp = &ZData::KMO::SKMODeviceParams::instance();
    _dp_list = {null_dp, tq_dp, hx_dp, null_dp, kmo_dp, null_dp};
    ASSettingsUpgrader* const def_su = &ZCore::Default::SDefSettingsUpgrader::instance();
    ASSettingsUpgrader* const tq_su = &ZCore::TQ::STQSettingsUpgrader::instance();
    ASSettingsUpgrader* const hx_su = &ZCore::HX::SHXSettingsUpgrader::instance();
    ASSettingsUpgrader* const null_su = &ZCore::NullImpl::SNullSettingsUpgrader::instance();
    ASSettingsUpgrader* const kmo_su = &ZCore::KMO::SKMOSettingsUpgrader::instance();
    // DEFAULT and BEX share the default upgrader, while VNA_QF_TEST uses the null one.
    _su_list = {def_su, tq_su, hx_su, null_su, kmo_su, def_su};
    ASTraces* const null_tr = &SNullTraces::instance();
    ASTraces* const tq_tr = &ZData::TQ::STQTraces::instance();
    ASTraces* const hx_tr = &ZData::HX::SHXTraces::instance();
    ASTraces* const kmo_tr = &ZData::KMO::SKMOTraces::instance();
    _tr_list = {null_tr, tq_tr, hx_tr, null_tr, kmo_tr, null_tr};

    // Each list must have exactly one row per class so that a class value can index it directly.
    Z_ASSERT(_cb_list.length() == int(EDeviceClasses::_COUNT));
    Z_ASSERT(_ds_list.length() == int(EDeviceClasses::_COUNT));
    Z_ASSERT(_dp_list.length() == int(EDeviceClasses::_COUNT));
    Z_ASSERT(_su_list.length() == int(EDeviceClasses::_COUNT));
    Z_ASSERT(_tr_list.length() == int(EDeviceClasses::_COUNT));
}

ZData::Abstract::ASCalibration* calibration(EDeviceClasses device_class)
{
    return entry(_cb_list, device_class);
}

ZData::Abstract::ASDataScan* dataScan(EDeviceClasses device_class)
{
    return entry(_ds_list, device_class);
}

ZData::Abstract::ASDeviceParams* deviceParams(EDeviceClasses device_class)
{
    return entry(_dp_list, device_class);
}

ZCore::Abstract::ASSettingsUpgrader* settingsUpgrader(EDeviceClasses device_class)
{
    return entry(_su_list, device_class);
}

ZData::Abstract::ASTraces* traces(EDeviceClasses device_class)
{
    return entry(_tr_list, device_class);
}

void initDependencies()
{
    // Role order matches init; a call before init finds empty lists and does nothing.
    initEach(_cb_list);
    initEach(_ds_list);
    initEach(_dp_list);
    initEach(_su_list);
    initEach(_tr_list);
}

QList<ZData::Abstract::ASDataScan*> dataScanList()
{
    // Returns the list by value, so a caller's copy does not change if init later refills the
    // list.
    return _ds_list;
}

} // namespace ServicesRepo
