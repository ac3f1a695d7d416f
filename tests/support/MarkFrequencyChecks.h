#pragma once

// A live-scan mark goes to the nearest end of a range that leaves it and keeps its frequency through a lost
// link: the check every sweeping mode's chart view runs against the emulated instrument.
#include "charts/abstract/marks/ADataMarkProcessor.h"
#include "charts/abstract/marks/AMark.h"
#include "charts/abstract/marks/AMarkMove.h"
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
void clampedByRangeKeptThroughLinkLoss(View& view, ZData::DS::ARangeSliced* range,
                                       const std::function<bool()>& sweep,
                                       const std::function<void()>& lose_link)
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
    const auto rows = [&view] { return view.getMarksTable()->getLabel()->text(); };

    // The range narrows below the mark: the mark goes to the new stop, whose frequency it reads.
    range->setStop(ZCore::TFrequency((start + 0.5 * (freq - start)) * 1e6), true);
    QVERIFY(sweep());
    const double end = range->getStopFreq().mhz();
    QCOMPARE(mark->markMove()->getIndex(), int(range->getPoints()) - 1);
    QVERIFY2(std::abs(mark->markState()->getFreq().mhz() - end) < 1e-3,
             qPrintable(QString::number(mark->markState()->getFreq().mhz(), 'f', 6)));
    QVERIFY(mark->isVisible());
    const QString clamped = QString::number(mark->markState()->getFreq().mhz(), 'f', 2);
    QVERIFY2(rows().contains(clamped) && !rows().contains(ZChart::Marks::markNoDataText()),
             qPrintable(rows()));

    // The former range finds the mark where it went: on the point nearest to it.
    range->setStop(ZCore::TFrequency(stop * 1e6), true);
    QVERIFY(sweep());
    const double kept_freq = mark->markState()->getFreq().mhz();
    const double half_step = 0.5 * (stop - start) / double(range->getPoints() - 1);
    QVERIFY2(std::abs(kept_freq - end) <= half_step + 1e-3,
             qPrintable(QStringLiteral("%1 for %2").arg(kept_freq, 0, 'f', 6).arg(end, 0, 'f', 6)));
    const QString shown = QString::number(kept_freq, 'f', 2);
    QVERIFY2(rows().contains(shown), qPrintable(rows()));

    // The link goes and the table is drawn again: the mark stays with its frequency, in the rows and in the
    // profile.
    const QPointer<ZChart::Marks::AMark> kept(mark);
    lose_link();
    QVERIFY(kept);
    QVERIFY(view.getMarksStore() == store && view.getMarksTable());
    view.getMarksTable()->updateMarks();
    QCOMPARE(mark->markState()->getFreq().mhz(), kept_freq);
    QVERIFY2(rows().contains(shown), qPrintable(rows()));
    ZCore::ZSettings settings;
    mark->saveSettings(&settings);
    QCOMPARE(settings.value(QStringLiteral("freq")).template as<quint64>(),
             quint64(std::llround(kept_freq * 1e6)));
    store->clear();
}

} // namespace TqsTest::MarkFrequency
