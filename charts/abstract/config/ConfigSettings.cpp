/*
 * Wraps a reader or writer callback between opening and closing a settings group. Both do nothing
 * without settings, and the reader is skipped when the group holds nothing.
 */
#include "charts/abstract/config/ConfigSettings.h"

namespace ZChart::Config {

void readGroup(ZCore::ZSettings* settings, const QString& group, const std::function<void()>& reader)
{
    if (!settings)
        return;
    settings->beginGroup(group);
    if (!settings->isEmpty())
        reader();
    settings->endGroup();
}

void writeGroup(ZCore::ZSettings* settings, const QString& group, const std::function<void()>& writer)
{
    if (!settings)
        return;
    settings->beginGroup(group);
    writer();
    settings->endGroup();
}

} // namespace ZChart::Config
