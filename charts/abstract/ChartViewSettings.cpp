/*
 * Shared pieces for the chart views' settings: corner names used for both the settings group and
 * the log tag, a scope that opens the two nested groups, access to the settings manager's live
 * store, strict YAML readers, and bulk disconnection of the views' connections.
 */
#include "charts/abstract/ChartViewSettings.h"

#include "core/common/EChartArrangeCorners.h"
#include "core/common/Utility.h"
#include "core/managers/stm/ESettingsGroups.h"
#include "core/managers/stm/ZSettings.h"

namespace ZChart::Abstract {

QString cornerName(qint32 corner)
{
    return EnumPrinter::toString(ZCommon::EChartArrangeCorners(corner));
}

void logArrange(const QString& tag, qint32 corner, bool& first_logged)
{
    const QString corner_name = cornerName(corner);
    if (!first_logged) {
        // The flag is set here, so only the first call with a given flag logs at info level.
        first_logged = true;
        ZCore::Utility::logLine(tag, QtInfoMsg,
                                QStringLiteral(">> first setChartArrange(%1)").arg(corner_name));
    } else {
        ZCore::Utility::logLine(tag, QtDebugMsg, QStringLiteral(">> setChartArrange(%1)").arg(corner_name));
    }
}

TChartSettingsScope::TChartSettingsScope(ZCore::ZSettings& settings, qint32 corner) : _settings(settings)
{
    _settings.beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Charts));
    _settings.beginGroup(cornerName(corner));
}

TChartSettingsScope::~TChartSettingsScope()
{
    // Two endGroup calls close the two groups the constructor opened. The referenced store must
    // outlive the scope.
    _settings.endGroup();
    _settings.endGroup();
}

ZCore::ZSettings* liveSettingsOrReport(const QString& tag, const char* error_id)
{
    ZCore::ZSettings* settings = ZCore::MSettings::instance().settings();
    if (!settings)
        ZCore::Utility::logLine(tag, QtCriticalMsg, QStringLiteral(">> ") + qtTrId(error_id));
    // Null is passed on, so callers must check it before use.
    return settings;
}

bool copyLiveSettingsOrWarn(const QString& tag, ZCore::ZSettings& target)
{
    if (ZCore::MSettings::instance().copySettingsTo(&target))
        return true;
    ZCore::Utility::logLine(tag, QtWarningMsg, QStringLiteral(">> no settings loaded"));
    return false;
}

bool readUnsigned(const YAML::Node& node, quint64 max, quint64& value)
{
    if (!node.IsDefined() || !node.IsScalar())
        return false;
    const std::string& text = node.Scalar();
    // The largest quint64 has 20 digits. Longer text is refused even when it is only leading
    // zeros.
    if (text.empty() || text.size() > 20)
        return false;
    quint64 parsed = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        const quint64 digit = quint64(c - '0');
        // parsed * 10 + digit stays within max exactly when parsed <= (max - digit) / 10. Testing
        // digit > max first keeps the subtraction from wrapping. With max 65535, 6553 followed by
        // 5 passes and 6553 followed by 6 fails.
        if (digit > max || parsed > (max - digit) / 10)
            return false;
        parsed = parsed * 10 + digit;
    }
    value = parsed;
    return true;
}

void disconnectAll(QList<QMetaObject::Connection>& connections)
{
    for (const QMetaObject::Connection& connection : qAsConst(connections))
        QObject::disconnect(connection);
    connections.clear();
}

float readFloat(const YAML::Node& node, float fallback)
{
    if (!node.IsDefined() || !node.IsScalar())
        return fallback;
    return node.as<float>(fallback);
}

} // namespace ZChart::Abstract
