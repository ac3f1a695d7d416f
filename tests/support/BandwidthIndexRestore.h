#pragma once

#include "LogCapture.h"

#include "core/managers/MSettings.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/abstract/ASVectorCalibration.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>

// The profile's "bandwidth_idx" as the calibration services of both vector modes restore it.
namespace TqsTest::BandwidthIndexRestore {

// Columns value, connected and index. Before the instrument's list is known a number keeps its low 8
// bits; once it is, the list bounds the index (last: the list's last index).
inline void addRows(int last)
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("index");
    QTest::newRow("8 bits") << "2" << false << 2;
    QTest::newRow("beyond 8 bits: its low 8 bits") << "300" << false << 44;
    QTest::newRow("a multiple of 256") << "256" << false << 0;
    QTest::newRow("text") << "wide" << false << 0;
    QTest::newRow("low 8 bits beyond the list") << "300" << true << last;
}

// Restores the row's value from the current profile: the service and its record in force (record_index)
// hold the index, the change is announced with it, and only the list's bound warns.
inline void check(ZData::Abstract::ASVectorCalibration& calibration, const std::function<int()>& record_index)
{
    QFETCH(QString, value);
    QFETCH(bool, connected);
    QFETCH(int, index);
    QSignalSpy changed(&calibration, &ZData::Abstract::ASVectorCalibration::signalChangedBandwidthIdx);
    LogCapture log;
    ZCore::MSettings::instance().settings()->parseRaw("Calibration:\n  bandwidth_idx: " + value + "\n");
    calibration.restoreSettings();
    QCOMPARE(int(calibration.getBandwidthIdx()), index);
    QCOMPARE(record_index(), index);
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().first().toInt(), index);
    QCOMPARE(log.count(QtWarningMsg, QStringLiteral("bandwidth index")), connected ? 1 : 0);
}

} // namespace TqsTest::BandwidthIndexRestore
