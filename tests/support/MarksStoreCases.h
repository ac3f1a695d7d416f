/*
 * Binds a suite object's checks to QtTest: the interface lists every case as a pure virtual call,
 * and the QObject gives each case a private slot that calls the method of the same name on the
 * interface it holds. QtTest finds the slots through the meta-object, so a case runs only once it
 * is declared in the interface and forwarded here.
 */
#pragma once

// The test slots of the shared marks store checks (MarksStoreSuite.h), declared once: a mode's test class
// derives from MarksStoreTests, hands its suite to the constructor and adds slots of its own.
#include <QObject>

// A suite implementing this must define every case, the _data ones included; a case added here
// without a slot below is never run.
class IMarksStoreCases {
public:
    virtual ~IMarksStoreCases() = default;
    virtual void initTestCase() = 0;
    virtual void cleanupTestCase() = 0;
    virtual void init() = 0;
    virtual void fullStore() = 0;
    virtual void removalRenumbers() = 0;
    virtual void backspaceRemovesOnce() = 0;
    virtual void removalWarnings() = 0;
    virtual void deltaNumbering_data() = 0;
    virtual void deltaNumbering() = 0;
    virtual void removingReference() = 0;
    virtual void visibility() = 0;
    virtual void chainsOverViews() = 0;
    virtual void foreignPayloads() = 0;
    virtual void traceRemoval_data() = 0;
    virtual void traceRemoval() = 0;
    virtual void clearingTraces_data() = 0;
    virtual void clearingTraces() = 0;
    virtual void profileRoundTrip() = 0;
    virtual void profileOfThreeMarks() = 0;
    virtual void profileOfTwelveMarks() = 0;
    virtual void tableGeometry_data() = 0;
    virtual void tableGeometry() = 0;
    virtual void flagLeavesTheTable() = 0;
    virtual void rangeClampsMark_data() = 0;
    virtual void rangeClampsMark() = 0;
    virtual void noDataKeepsFrequency() = 0;
};

class MarksStoreTests : public QObject {
    Q_OBJECT

public:
    // Only a reference is kept, so the suite passed in must outlive this object and every test run
    // on it.
    explicit MarksStoreTests(IMarksStoreCases& cases) : _cases(cases) {}

private:
    IMarksStoreCases& cases() { return _cases; }

    IMarksStoreCases& _cases;

private slots:
    void initTestCase() { cases().initTestCase(); }
    void cleanupTestCase() { cases().cleanupTestCase(); }
    void init() { cases().init(); }
    void fullStore() { cases().fullStore(); }
    void removalRenumbers() { cases().removalRenumbers(); }
    void backspaceRemovesOnce() { cases().backspaceRemovesOnce(); }
    void removalWarnings() { cases().removalWarnings(); }
    void deltaNumbering_data() { cases().deltaNumbering_data(); }
    void deltaNumbering() { cases().deltaNumbering(); }
    void removingReference() { cases().removingReference(); }
    void visibility() { cases().visibility(); }
    void chainsOverViews() { cases().chainsOverViews(); }
    void foreignPayloads() { cases().foreignPayloads(); }
    void traceRemoval_data() { cases().traceRemoval_data(); }
    void traceRemoval() { cases().traceRemoval(); }
    void clearingTraces_data() { cases().clearingTraces_data(); }
    void clearingTraces() { cases().clearingTraces(); }
    void profileRoundTrip() { cases().profileRoundTrip(); }
    void profileOfThreeMarks() { cases().profileOfThreeMarks(); }
    void profileOfTwelveMarks() { cases().profileOfTwelveMarks(); }
    void tableGeometry_data() { cases().tableGeometry_data(); }
    void tableGeometry() { cases().tableGeometry(); }
    void flagLeavesTheTable() { cases().flagLeavesTheTable(); }
    void rangeClampsMark_data() { cases().rangeClampsMark_data(); }
    void rangeClampsMark() { cases().rangeClampsMark(); }
    void noDataKeepsFrequency() { cases().noDataKeepsFrequency(); }
};
