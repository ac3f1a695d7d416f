#pragma once

#include <QLabel>

namespace Ui::Components {

// The status-bar text that tells the user the link to the instrument was lost. Shown from the loss of the
// serial port or the TCP link until a link opens again; a disconnect the user asked for shows nothing.
class LinkStateLabel : public QLabel {
    Q_OBJECT

public:
    explicit LinkStateLabel(QWidget* parent = nullptr);

    bool isLost() const { return _lost; }

public slots:
    void slotRetranslate();

private:
    void setLost(bool lost);

    bool _lost = false;
};

} // namespace Ui::Components
