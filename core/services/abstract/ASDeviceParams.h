#pragma once

#include "core/services/abstract/AService.h"
#include "core/services/abstract/TParsedParam.h"

#include <QObject>
#include <QStringRef>
#include <QVector>

namespace ZData::Abstract {

// Role interface of the device parameters services: the device manager hands them every entry of
// the instrument's option reply.
class ASDeviceParams : public QObject, public ZCore::Abstract::AService {
    Q_OBJECT

public:
    explicit ASDeviceParams(QObject* parent = nullptr) : QObject(parent) {}

    // Forgets every parsed parameter.
    virtual void clearData() = 0;
    // key: the option name left of "="; values: the text right of it split at ",".
    virtual TParsedParam parseDeviceParam(const QStringRef& key, const QVector<QStringRef>& values) = 0;
};

} // namespace ZData::Abstract
