#pragma once

#include "core/common/IFactoryMethod.h"

#include <QHash>
#include <QPointF>
#include <QString>
#include <functional>

namespace ZChart::KMO {

class IKMOChartHost;

// The value texts of the marks on a spectrum chart view, by mark type: one line of 23 characters with
// the level under the mark.
class KMODataMarkProcessor : public ZCore::IFactoryMethod {
public:
    static constexpr int LINE_WIDTH = 23;
    // The generator mode in which the view shows a transmission (S21).
    static constexpr quint8 TRACKING_GENERATOR_MODE = 2;

    explicit KMODataMarkProcessor(IKMOChartHost* chart_view);
    ~KMODataMarkProcessor() override;

    void initFactoryMethods() override;

    // The no-data text for a mark type without a text.
    QString markText(const QPointF& point, bool is_delta, quint16 mark_type) const;

private:
    QString textLevel(const QPointF& point, bool is_delta) const;

    IKMOChartHost* _chart_view;
    QHash<quint16, std::function<QString(const QPointF&, bool)>> _texts;
};

} // namespace ZChart::KMO
