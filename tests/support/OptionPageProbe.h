#pragma once

#include "ui/controllers/abstract/ZStepRefRows.h"

#include <QLabel>
#include <QString>
#include <QTest>

// What the chart option page tests of both vector modes check alike.
namespace TqsTest::OptionPages {

// Rows of a grid or phase page: the unit beside both spin boxes, shown or not.
inline void checkUnits(const Controller::Abstract::ZStepRefRows& rows, const QString& unit, bool visible)
{
    for (QLabel* label : {rows.stepUnitLabel(), rows.refUnitLabel()}) {
        QCOMPARE(label->text(), unit);
        QCOMPARE(label->isVisible(), visible);
    }
}

// The unit rows: type, unit text, shown.
template <typename ChartType> void addUnitRows()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("visible");
    QTest::newRow("LIN_MAG without units") << int(ChartType::LIN_MAG) << QString() << false;
    QTest::newRow("LOG_MAG in dB") << int(ChartType::LOG_MAG) << "dB" << true;
    QTest::newRow("PHASE in degrees") << int(ChartType::PHASE) << QString::fromUtf8("°") << true;
}

} // namespace TqsTest::OptionPages
