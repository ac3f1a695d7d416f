/*
 * Runs the port scan. init fills a pool of MAX_DEVICES SerialDeviceID runs and sets the USB and
 * manufacturer filters. It also wires the scan timer, each run's result, and the shared serial
 * port's open and close signals to this manager. Each scan releases all runs and drops instruments
 * whose seen mark stayed 0 since the previous scan. It then starts one run per candidate port. An
 * OK result stores the run's record under its device ID and announces it.
 */
#include "core/managers/dmi/MDeviceID.h"

#include "core/common/Utility.h"
#include "core/managers/dm/IPortEnumerator.h"
#include "core/managers/dm/SerialPort.h"

#include <algorithm>

namespace ZData {

using DMI::IDDeviceInfo;
using DMI::SerialDeviceID;

namespace {

constexpr quint16 USB_VENDOR_ID = 0x0483;
constexpr quint16 USB_PRODUCT_ID = 0x5740;

quint32 usbIdFilter(quint16 vendor_id, quint16 product_id)
{
    // Example: vendor 0x0483 and product 0x5740 pack as 0x57400483, the form compared in
    // isCandidate.
    return quint32(vendor_id) | (quint32(product_id) << 16);
}

} // namespace

MDeviceID::MDeviceID()
{
    _identified_devices.reserve(MAX_DEVICES);
    // Set here as well as in init, so that a scan started before init never spins a zero-interval timer.
    _scan_timer.setInterval(SCAN_INTERVAL_MS);
}

MDeviceID::~MDeviceID()
{
    // The runs are children and go with QObject; the pool only lists them.
    _scan_timer.stop();
}

QString MDeviceID::tag() const
{
    return QStringLiteral("MDeviceID");
}

bool MDeviceID::init()
{
    ZCore::Utility::logStep(tag(), "ZData::MDeviceID::init");
    qRegisterMetaType<IDDeviceInfo>();
    qRegisterMetaType<SerialDeviceID::EResult>();

    // The pool and its runs are made once; a repeated init reuses them, and each run is parented
    // to this manager.
    if (!_pool) {
        _pool = std::make_unique<ZCore::ObjectPool<SerialDeviceID>>(MAX_DEVICES);
        for (int number = 0; number < MAX_DEVICES; ++number)
            _pool->add(new SerialDeviceID(number, this));
    }
    initSerialFilters();
    initScan();
    return true;
}

void MDeviceID::initSerialFilters()
{
    ZCore::Utility::logStep(tag(), "ZData::MDeviceID::initSerialFilters");
    _usb_id_filters = {usbIdFilter(USB_VENDOR_ID, USB_PRODUCT_ID)};
    // The last is the Cyrillic spelling of Microsoft, as a Russian system names its USB serial driver.
    _manufacturer_filters = QStringList{QStringLiteral("STMicro"), QStringLiteral("Plumo"),
                                        QStringLiteral("Microsoft"), QStringLiteral("Майкрософт")};
}

void MDeviceID::initScan()
{
    ZCore::Utility::logStep(tag(), "ZData::MDeviceID::initScan");
    _scan_timer.setInterval(SCAN_INTERVAL_MS);
    _scan_timer.setSingleShot(false);
    // UniqueConnection keeps a repeated init from connecting any signal twice.
    const auto unique = Qt::UniqueConnection;
    // Free and used runs together cover every run, whatever its state; this also resets every
    // run's timeout to REPLY_TIMEOUT_MS.
    for (SerialDeviceID* run : _pool->freeItems() + _pool->usedItems()) {
        connect(run, &SerialDeviceID::signalGotResult, this, &MDeviceID::slotGotResult, unique);
        run->setReplyTimeout(REPLY_TIMEOUT_MS);
    }
    connect(&_scan_timer, &QTimer::timeout, this, &MDeviceID::slotPerformScan, unique);
    auto& serial = DM::SerialPort::instance();
    connect(&serial, &DM::SerialPort::signalOpened, this, &MDeviceID::slotSerialPortOpened, unique);
    connect(&serial, &DM::SerialPort::signalClosed, this, &MDeviceID::slotSerialPortClosed, unique);
}

void MDeviceID::setReplyTimeout(int ms)
{
    // Before init there is no pool and the call does nothing; a later init sets REPLY_TIMEOUT_MS
    // on every run anyway.
    if (!_pool)
        return;
    for (SerialDeviceID* run : _pool->freeItems() + _pool->usedItems())
        run->setReplyTimeout(ms);
}

void MDeviceID::startScan()
{
    _scanning_enabled = true;
    rescanNow();
}

void MDeviceID::stopScan()
{
    _scanning_enabled = false;
    _scan_timer.stop();
    if (_pool)
        _pool->releaseAll();
}

IDDeviceInfo MDeviceID::identifiedDevice(const QString& device_id) const
{
    return _identified_devices.value(device_id, IDDeviceInfo());
}

bool MDeviceID::isCandidate(const DM::TPortInfo& port) const
{
    // Both USB ids must be reported; a port without them can never match the packed filter.
    if (port.isNull() || !port.has_vendor_id || !port.has_product_id)
        return false;
    if (!_usb_id_filters.contains(usbIdFilter(port.vendor_id, port.product_id)))
        return false;
    const bool known_maker =
        std::any_of(_manufacturer_filters.cbegin(), _manufacturer_filters.cend(), [&](const QString& filter) {
            return port.manufacturer.contains(filter, Qt::CaseInsensitive);
        });
    // A busy port is skipped even when it matches, e.g. one already opened by the main connection.
    return known_maker && !port.busy;
}

QList<DM::TPortInfo> MDeviceID::candidatePorts() const
{
    QList<DM::TPortInfo> ports;
    const QList<DM::TPortInfo> listed = DM::IPortEnumerator::current().availablePorts();
    for (const DM::TPortInfo& port : listed) {
        if (isCandidate(port))
            ports.append(port);
    }
    if (ports.size() > MAX_DEVICES) {
        ZCore::Utility::logLine(tag(), QtWarningMsg,
                                QStringLiteral(">> got more devices than system may identify: %1, max: %2. "
                                               "Ignoring excess items..")
                                    .arg(ports.size())
                                    .arg(MAX_DEVICES));
        // The first MAX_DEVICES in enumeration order are kept: with 12 candidates, the last 2 get
        // no run this round.
        ports = ports.mid(0, MAX_DEVICES);
    }
    return ports;
}

void MDeviceID::slotPerformScan()
{
    if (!_scanning_enabled || !_pool)
        return;
    // Releasing first abandons any run left from the previous scan, so its result can no longer
    // arrive.
    _pool->releaseAll();
    // Example: an instrument identified in scan 1 has seen = 1. Scan 2 sets it to 0 and keeps it.
    // If no run marks it again before scan 3, scan 3 announces and removes it.
    removeLostDevices();
    emit signalPerformingScan();

    const QList<DM::TPortInfo> ports = candidatePorts();
    for (const DM::TPortInfo& port : ports) {
        SerialDeviceID* run = _pool->acquire();
        // Stops as soon as no run is free.
        if (!run)
            break;
        // Only the port name is set; the other serial settings keep TSerialPortConfig's defaults.
        DM::TSerialPortConfig config;
        config.port_name = port.name;
        run->setPort(config);
        run->start();
    }
}

void MDeviceID::removeLostDevices()
{
    // The keys are copied, so removing entries does not disturb the loop.
    const QStringList ids = _identified_devices.keys();
    for (const QString& id : ids) {
        auto it = _identified_devices.find(id);
        if (it == _identified_devices.end())
            continue;
        if (it->seen != 0) {
            it->seen = 0;
            continue;
        }
        // The record is copied before the signal and then removed, so listeners get it whole.
        const IDDeviceInfo removed = *it;
        emit signalRemovingDevice(removed);
        _identified_devices.remove(id);
    }
}

void MDeviceID::slotGotResult(SerialDeviceID::EResult result)
{
    auto* run = qobject_cast<SerialDeviceID*>(sender());
    // Only a run still in use has a result to take; a failed one waits for the next scan's release.
    if (!run || result != SerialDeviceID::OK || !_pool || !_pool->usedItems().contains(run))
        return;
    const IDDeviceInfo device_info = run->deviceInfo();
    ZCore::Utility::logLine(tag(), QtInfoMsg,
                            QStringLiteral(">> identified device: ") + device_info.toString());
    // A record with the same device ID is replaced, e.g. the same instrument found on another
    // port.
    _identified_devices.insert(device_info.device_id, device_info);
    emit signalIdentifiedDevice(device_info);
    // Released only after deviceInfo was copied, since the run's record is reused by the next
    // scan.
    _pool->release(run);
}

void MDeviceID::slotSerialPortOpened()
{
    // Opening or closing the main serial port changes which ports are busy, so the candidates are
    // scanned again.
    rescanNow();
}

void MDeviceID::slotSerialPortClosed()
{
    rescanNow();
}

void MDeviceID::rescanNow()
{
    if (!_scanning_enabled)
        return;
    // start restarts an active timer, so the next timed scan comes a full interval after this one.
    _scan_timer.start();
    slotPerformScan();
}

} // namespace ZData
