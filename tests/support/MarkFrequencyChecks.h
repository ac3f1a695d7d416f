#pragma once

// A live-scan mark keeps its frequency through a range that leaves it and through a lost link: the check
// every sweeping mode's chart view runs against the emulated instrument.
#include "charts/abstract/marks/ADataMarkProcessor.h"
#include "charts/abstract/marks/AMark.h"
#include "charts/abstract/marks/AMarksTable.h"
#include "charts/abstract/marks/MarkState.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/abstract/ds/ARangeSliced.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <cmath>
#include <functional>

namespace TqsTest::MarkFrequency {

// view: a loaded chart view of the live sweep over range, its marks store empty; sweep: one whole sweep,
// drawn; lose_link: the link goes. The mark goes at three quarters of the range.
template <typename View>
void keptThroughRangeAndLinkLoss(View& view, ZData::DS::ARangeSliced* range,
                                 const std::function<bool()>& sweep, const std::function<void()>& lose_link)
{
    QVERIFY(range);
    QVERIFY(sweep());
    auto* store = view.getMarksStore();
    const double start = range->getStartFreq().mhz();
    const double stop = range->getStopFreq().mhz();
    store->createMark(start + 0.75 * (stop - start), false);
    QCOMPARE(store->count(), 1);
    ZChart::Marks::AMark* mark = store->getMark(0);
    const double freq = mark->markState()->getFreq().mhz();
    QVERIFY(freq > start && freq < stop);
    const QString shown = QString::number(freq, 'f', 2);
    const auto rows = [&view] { return view.getMarksTable()->getLabel()->text(); };
    const QString out_of_range = ZChart::Marks::markOutOfRangeText();

    // The range narrows below the mark: hidden, read as out of range, its frequency kept.
    range->setStop(ZCore::TFrequency((start + 0.5 * (freq - start)) * 1e6), true);
    QVERIFY(sweep());
    QCOMPARE(mark->markState()->getFreq().mhz(), freq);
    QVERIFY(!mark->isVisible());
    QVERIFY2(rows().contains(shown) && rows().contains(out_of_range), qPrintable(rows()));

    // The range holds it again: the mark reads its own frequency's point.
    range->setStop(ZCore::TFrequency(stop * 1e6), true);
    QVERIFY(sweep());
    QCOMPARE(mark->markState()->getFreq().mhz(), freq);
    QVERIFY2(rows().contains(shown) && !rows().contains(out_of_range), qPrintable(rows()));

    // The link goes and the table is drawn again: the mark stays with its frequency, in the rows and in the
    // profile.
    const QPointer<ZChart::Marks::AMark> kept(mark);
    lose_link();
    QVERIFY(kept);
    QVERIFY(view.getMarksStore() == store && view.getMarksTable());
    view.getMarksTable()->updateMarks();
    QCOMPARE(mark->markState()->getFreq().mhz(), freq);
    QVERIFY2(rows().contains(shown), qPrintable(rows()));
    ZCore::ZSettings settings;
    mark->saveSettings(&settings);
    QCOMPARE(settings.value(QStringLiteral("freq")).template as<quint64>(), quint64(std::llround(freq * 1e6)));
    store->clear();
}

} // namespace TqsTest::MarkFrequency
