#pragma once

#include "ui/controllers/abstract/APgController.h"

namespace Controller::Shared {

// The about page, shown with every device class: fills in the application version and opens Qt's about
// box. The rest of the page (credits, support address, bug report button) is the main window's form.
class PCShAbout : public Abstract::APgController {
    Q_OBJECT

public:
    PCShAbout(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id);

    void initPage() override;

protected:
    bool loadUIConnections() override;
    bool unloadUIConnections() override;
};

} // namespace Controller::Shared
