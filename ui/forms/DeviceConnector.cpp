#include "ui/forms/DeviceConnector.h"

#include "core/managers/dmi/MDeviceID.h"

DeviceConnector::DeviceConnector(QWidget* parent) : QDialog(parent)
{
    // The list of identified instruments fills from the port scan while the dialog is closed.
    ZData::MDeviceID::instance().startScan();
}

DeviceConnector::~DeviceConnector() = default;

QString DeviceConnector::tag() const
{
    static const QString name = QStringLiteral("DeviceConnector");
    return name;
}

void DeviceConnector::generateDefaultSettings() {}

void DeviceConnector::saveSettings() {}

void DeviceConnector::restoreSettings() {}
