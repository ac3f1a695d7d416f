/*
 * Keeps a fixed table of chart arrangements and hands each device class a set of them, each
 * arrangement carrying its rotated icon and four chart cells. init maps every class to the set id
 * equal to its enum value and empties the sets; the first getArrangements then renders all icons
 * and fills sets 0 to 5 by table index. The sets stay cached until init runs again.
 */
#include "ui/configurator/ChartsRepo.h"

#include "core/common/Utility.h"
#include "core/common/modules/Generics.h"

namespace UI::UIConfig {

namespace {

// Filler for a chart slot an arrangement does not use; every entry lists four cells, so
// arrangements of fewer charts pad with it.
constexpr TChartArrangeCell HIDDEN{-1, 0, 0, 0};

struct TArrangeEntry {
    const char* picture;
    qreal rotation;
    std::array<TChartArrangeCell, 4> cells;
};

// Every arrangement, in entry order; the sets below refer to them by index.
const std::array<TArrangeEntry, 12>& arrangeTable()
{
    // The sets in initArrangements pick entries by position, so inserting or reordering rows here
    // changes which arrangements they hold.
    static const std::array<TArrangeEntry, 12> table{{
        {"charts_1", 0, {{{0, 0, 1, 1}, HIDDEN, HIDDEN, HIDDEN}}},
        {"charts_2", 0, {{{0, 0, 1, 2}, {1, 0, 1, 2}, HIDDEN, HIDDEN}}},
        {"charts_2", 90, {{{0, 0, 2, 1}, {0, 1, 2, 1}, HIDDEN, HIDDEN}}},
        {"charts_3", 0, {{{0, 0, 1, 3}, {1, 0, 1, 3}, {2, 0, 1, 3}, HIDDEN}}},
        {"charts_3", 90, {{{0, 0, 3, 1}, {0, 1, 3, 1}, {0, 2, 3, 1}, HIDDEN}}},
        {"charts_3_half", 0, {{{0, 0, 1, 2}, HIDDEN, {1, 0, 1, 1}, {1, 1, 1, 1}}}},
        {"charts_3_half", 90, {{{0, 0, 1, 1}, {0, 1, 2, 1}, {1, 0, 1, 1}, HIDDEN}}},
        {"charts_3_half", 180, {{{0, 0, 1, 1}, {0, 1, 1, 1}, {1, 0, 1, 2}, HIDDEN}}},
        {"charts_3_half", 270, {{{0, 0, 2, 1}, {0, 1, 1, 1}, HIDDEN, {1, 1, 1, 1}}}},
        {"charts_4", 0, {{{0, 0, 1, 4}, {1, 0, 1, 4}, {2, 0, 1, 4}, {3, 0, 1, 4}}}},
        {"charts_4", 90, {{{0, 0, 4, 1}, {0, 1, 4, 1}, {0, 2, 4, 1}, {0, 3, 4, 1}}}},
        {"charts_4_cross", 0, {{{0, 0, 1, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 1, 1}}}},
    }};
    return table;
}

} // namespace

QString ChartsRepo::tag() const
{
    return QStringLiteral("ChartsRepo");
}

bool ChartsRepo::init()
{
    ZCore::Utility::logStep(tag(), "UI::UIConfig::ChartsRepo::init");
    _arrange_set_ids.clear();
    // A class with enum value 3 gets set 3; a class past 5 gets an id no set is filled for, so its
    // arrangements come back empty.
    for (qint32 device_class = 0; device_class < qint32(ZData::EDeviceClasses::_COUNT); ++device_class)
        _arrange_set_ids.insert(ZData::EDeviceClasses(device_class), quint16(device_class));
    _arrange_sets.clear();
    return true;
}

quint16 ChartsRepo::getArrangementSetId(ZData::EDeviceClasses device_class) const
{
    return _arrange_set_ids.value(device_class, 0);
}

QVector<TChartArrange> ChartsRepo::getArrangements(quint16 set_id) const
{
    if (_arrange_sets.isEmpty())
        initArrangements();
    return _arrange_sets.value(set_id);
}

void ChartsRepo::initArrangements() const
{
    QVector<TChartArrange> all;
    for (const TArrangeEntry& entry : arrangeTable()) {
        const QPixmap picture(
            QStringLiteral(":/arrange/images/arrangement/%1.png").arg(QLatin1String(entry.picture)));
        TChartArrange arrange;
        arrange.icon = ZCore::UtilityModules::Generics::rotatePixmap(picture, entry.rotation);
        arrange.cells = entry.cells;
        all.append(arrange);
    }

    QVector<TChartArrange> without_half_wide = all;
    // Index 5 is the half-wide three-chart layout at 0 degrees; this copy holds the other 11.
    without_half_wide.removeAt(5);

    _arrange_sets.clear();
    _arrange_sets.insert(0, {all.at(0)});
    _arrange_sets.insert(1, all);
    _arrange_sets.insert(2, all);
    _arrange_sets.insert(3, {all.at(3)});
    _arrange_sets.insert(4, without_half_wide);
    _arrange_sets.insert(5, {all.at(11)});
}

} // namespace UI::UIConfig
