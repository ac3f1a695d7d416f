#pragma once

#include "core/common/ITaggable.h"

#include <QMainWindow>

// The application's main window. Holds only what the start-up needs of it: the title, the
// icon, raising on request and the close behaviour.
class MainWindow : public QMainWindow, public ZCore::ITaggable {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    QString tag() const override;

public slots:
    void slotActivateWindow();

protected:
    void closeEvent(QCloseEvent* event) override;
};
