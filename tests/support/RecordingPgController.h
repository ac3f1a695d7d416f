#pragma once

#include "ui/controllers/abstract/APgController.h"
#include "ui/forms/MainWindow.h"

#include <QStringList>

// A page controller on a real page of the main window that writes "load <name>" / "unload <name>" into a
// journal shared by the test, counts its retranslations and initialisations, and can be told to fail its
// connection step. A sender set with follow() is connected in loadConnections through the base's list.
class RecordingPgController : public Controller::Abstract::APgController {
public:
    RecordingPgController(MainWindow* window, QWidget* page, const QString& tr_id, const QString& name,
                          QStringList* journal)
        : APgController(window, page, tr_id), _name(name), _journal(journal)
    {
        _tag = QStringLiteral("RecordingPgController");
    }

    bool load() override
    {
        record(QStringLiteral("load "));
        return APgController::load();
    }
    bool unload() override
    {
        record(QStringLiteral("unload "));
        return APgController::unload();
    }

    void setFailConnections(bool fail) { _fail_connections = fail; }
    void follow(QObject* sender) { _sender = sender; }

    int retranslations = 0;
    int uic_initialized = 0;
    int unload_connection_runs = 0;
    int followed_signals = 0;

protected:
    bool loadConnections() override
    {
        if (_fail_connections)
            return false;
        if (_sender)
            _connections << connect(_sender, &QObject::objectNameChanged, this,
                                    [this] { ++followed_signals; });
        return APgController::loadConnections();
    }
    bool unloadConnections() override
    {
        ++unload_connection_runs;
        return APgController::unloadConnections();
    }

public:
    void slotRetranslate() override
    {
        APgController::slotRetranslate();
        ++retranslations;
    }
    void slotUICInitialized() override { ++uic_initialized; }

private:
    void record(const QString& step)
    {
        if (_journal)
            *_journal << step + _name;
    }

    QString _name;
    QStringList* _journal = nullptr;
    QObject* _sender = nullptr;
    bool _fail_connections = false;
};
