#pragma once

#include "core/services/abstract/AService.h"

#include <QObject>

namespace ZData::Abstract {

// Role interface of the stored-traces services.
class ASTraces : public QObject, public ZCore::Abstract::AService {
    Q_OBJECT

public:
    explicit ASTraces(QObject* parent = nullptr) : QObject(parent) {}
};

} // namespace ZData::Abstract
