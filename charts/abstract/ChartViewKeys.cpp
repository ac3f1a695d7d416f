/*
 * Writes and reads a chart view's keys in whichever group the store has open: the alternative tick
 * counts with their notes and use flags, and the chart type. Every u16 is read through
 * readViewU16, so a missing, signed, non-decimal or too large value gives the default rather than
 * a truncated number.
 */
#include "charts/abstract/ChartViewKeys.h"

#include "charts/abstract/ChartViewSettings.h"
#include "charts/abstract/config/ChartViewConfig.h"
#include "charts/abstract/config/ConfigSettings.h"
#include "core/managers/stm/ZSettings.h"

namespace ZChart::Abstract::ChartViewKeys {

namespace {

const QString X_ALT_TICKS_KEY = QStringLiteral("x_axis_alt_ticks");
const QString X_USE_ALT_TICKS_KEY = QStringLiteral("x_axis_use_alt_ticks");
const QString Y_ALT_TICKS_KEY = QStringLiteral("y_axis_alt_ticks");
const QString Y_USE_ALT_TICKS_KEY = QStringLiteral("y_axis_use_alt_ticks");
const QString CHART_TYPE_KEY = QStringLiteral("chart_type");
const QString X_ALT_TICKS_NOTE = QStringLiteral("Alternative ticks count of X axis");
const QString Y_ALT_TICKS_NOTE = QStringLiteral("Alternative ticks count of Y axis");
constexpr quint16 X_ALT_TICKS_DEFAULT = 11;
constexpr quint16 Y_ALT_TICKS_DEFAULT = 13;

quint16 readViewU16(const ZCore::ZSettings& settings, const QString& key, quint16 fallback)
{
    quint64 value = 0;
    // The bound is 0xFFFF: "65535" passes, while "70000", "-1" and "0x10" fall back.
    return readUnsigned(settings.value(key), 0xFFFF, value) ? quint16(value) : fallback;
}

} // namespace

void writeTicks(ZCore::ZSettings& settings, const Config::ChartViewConfig* config)
{
    settings.setNote(X_ALT_TICKS_KEY, X_ALT_TICKS_NOTE);
    // Without a configuration the defaults 11 and 13 and false flags are written, so the keys
    // exist either way.
    settings.setValue(X_ALT_TICKS_KEY, config ? config->getXAltTicks() : X_ALT_TICKS_DEFAULT);
    settings.setValue(X_USE_ALT_TICKS_KEY, config && config->getXUseAltTicks());
    settings.setNote(Y_ALT_TICKS_KEY, Y_ALT_TICKS_NOTE);
    settings.setValue(Y_ALT_TICKS_KEY, config ? config->getYAltTicks() : Y_ALT_TICKS_DEFAULT);
    settings.setValue(Y_USE_ALT_TICKS_KEY, config && config->getYUseAltTicks());
}

TUseAltTicks readTicks(const ZCore::ZSettings& settings, Config::ChartViewConfig& config)
{
    // A refused count replaces whatever the configuration held with the default, not with its
    // previous value.
    config.setXAltTicks(readViewU16(settings, X_ALT_TICKS_KEY, X_ALT_TICKS_DEFAULT));
    config.setYAltTicks(readViewU16(settings, Y_ALT_TICKS_KEY, Y_ALT_TICKS_DEFAULT));
    TUseAltTicks use;
    use.x = Config::readKey<bool>(&settings, X_USE_ALT_TICKS_KEY, false);
    use.y = Config::readKey<bool>(&settings, Y_USE_ALT_TICKS_KEY, false);
    return use;
}

void writeChartType(ZCore::ZSettings& settings, quint16 type)
{
    settings.setValue(CHART_TYPE_KEY, type);
}

quint16 readChartType(const ZCore::ZSettings& settings, quint16 fallback)
{
    return readViewU16(settings, CHART_TYPE_KEY, fallback);
}

} // namespace ZChart::Abstract::ChartViewKeys
