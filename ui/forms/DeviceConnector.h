#pragma once

#include "core/common/ISettingsRestorable.h"
#include "core/common/ITaggable.h"

#include <QDialog>

// The dialog in which the user picks a serial instrument or a TCP address. The main window owns the one
// instance and opens it window-modal from the connect button.
class DeviceConnector : public QDialog, public ZCore::ITaggable, public ZCore::ISettingsRestorable {
    Q_OBJECT

public:
    explicit DeviceConnector(QWidget* parent = nullptr);
    ~DeviceConnector() override;

    QString tag() const override;

    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;
};
