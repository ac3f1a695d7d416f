/*
 * Tests the APipeline and APipelineBuilder templates on TScanPoint data. DigitStep appends a digit
 * to each point's real part, so the final real part spells which steps ran and in what order.
 * g_alive_steps counts living steps, and cleanup requires zero after every test, which proves the
 * pipeline deleted each step it held. TestPipelineBuilder assembles pipelines from a bit mask. The
 * tests cover copying source into result, skipping, empty source, in-place runs, storage reuse,
 * step removal, clearing and the builder's hand-over of its product.
 */
#include "core/services/abstract/APipeline.h"
#include "core/services/abstract/APipelineBuilder.h"
#include "core/services/abstract/TScanPoint.h"

#include "support/LogCapture.h"

#include <QTest>

using ZData::TScanPoint;

namespace {

// Raised by each DigitStep constructor and lowered by its destructor; init zeroes it and cleanup
// expects zero again.
int g_alive_steps = 0;

// Appends its digit to the real part of every point, so the result spells the order in which the
// steps ran, each on the output of the one before.
class DigitStep : public ZData::IPipelineStep<TScanPoint> {
public:
    explicit DigitStep(int digit) : _digit(digit) { ++g_alive_steps; }
    ~DigitStep() override { --g_alive_steps; }

    // Real part times ten plus the digit: steps 1, 2 and 3 turn 0 into 1, then 12, then 123.
    void execute(QVector<TScanPoint>& data) override
    {
        for (TScanPoint& point : data)
            point.value = {point.value.real() * 10 + static_cast<float>(_digit), point.value.imag()};
    }

    // Exposes the base's _owner, which the tests expect to be the pipeline the step was added to.
    ZData::APipeline<TScanPoint>* owner() const { return _owner; }

private:
    int _digit;
};

class TestPipeline : public ZData::APipeline<TScanPoint> {};

// Adds the steps of the set bits 1, 2 and 4 as digits 1, 2 and 3, in that fixed order.
class TestPipelineBuilder : public ZData::APipelineBuilder<TestPipeline> {
public:
    // reset creates the product, steps go straight into _product, and getResult hands it over.
    // Flags 6 holds the bit values 2 and 4, which add digits 2 and 3, so a run yields "23".
    static TestPipeline* build(quint8 flags)
    {
        TestPipelineBuilder builder;
        builder.reset();
        for (int bit = 0; bit < 3; ++bit) {
            if (flags & (1 << bit))
                builder._product->addStep(new DigitStep(bit + 1));
        }
        return builder.getResult();
    }
};

// Point i sits at (i + 1) MHz with real part 0 and imaginary part 0.5 * i, so unchanged points
// read "0", and any reordering or loss shows as a mismatch.
QVector<TScanPoint> points(int count)
{
    QVector<TScanPoint> result;
    for (int i = 0; i < count; ++i)
        result.append(
            TScanPoint{1000000ULL * static_cast<quint64>(i + 1), {0.0f, 0.5f * static_cast<float>(i)}});
    return result;
}

// The digits every point of result carries, or "mismatch" when a point differs from its source in
// anything but the real part.
QString digits(const QVector<TScanPoint>& source, const QVector<TScanPoint>& result)
{
    if (source.size() != result.size())
        return QStringLiteral("size mismatch");
    QSet<QString> seen;
    for (int i = 0; i < source.size(); ++i) {
        if (result[i].frequency != source[i].frequency || result[i].value.imag() != source[i].value.imag())
            return QStringLiteral("mismatch");
        seen << QString::number(static_cast<int>(result[i].value.real()));
    }
    return seen.size() == 1 ? *seen.cbegin() : QStringLiteral("mixed");
}

} // namespace

class TestPipelineFramework : public QObject {
    Q_OBJECT

private slots:
    void init() { g_alive_steps = 0; }
    void cleanup() { QCOMPARE(g_alive_steps, 0); }

    // TScanPoint must stay 16 bytes and trivially copyable; QTypeInfo also marks it non-complex,
    // so Qt containers treat it as plain data without constructor or destructor calls.
    void pointIsSixteenRawBytes()
    {
        QCOMPARE(sizeof(TScanPoint), size_t(16));
        QVERIFY(std::is_trivially_copyable<TScanPoint>::value);
        QVERIFY(!QTypeInfo<TScanPoint>::isComplex);
    }

    void builtStepsRunInOrder_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("skip");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("digits");

        // Flags 0 builds no steps, so result is a copy of source and reads "0"; skipping all three
        // steps does the same.
        QTest::newRow("0") << 0 << false << 0 << "0";
        QTest::newRow("1") << 1 << false << 1 << "1";
        QTest::newRow("6") << 6 << false << 2 << "23";
        QTest::newRow("7") << 7 << false << 3 << "123";
        QTest::newRow("7 skipped") << 7 << true << 3 << "0";
    }

    void builtStepsRunInOrder()
    {
        QFETCH(int, flags);
        QFETCH(bool, skip);
        QFETCH(int, steps);
        QFETCH(QString, digits);

        // Deleting the pipeline at the end of scope must delete its steps, which cleanup checks.
        QScopedPointer<TestPipeline> pipeline(TestPipelineBuilder::build(static_cast<quint8>(flags)));
        QVERIFY(pipeline);
        QCOMPARE(pipeline->stepsCount(), steps);
        QCOMPARE(g_alive_steps, steps);
        for (int i = 0; i < steps; ++i)
            QCOMPARE(static_cast<DigitStep*>(pipeline->step(i))->owner(), pipeline.data());
        QVERIFY(!pipeline->isSkipSteps());
        pipeline->setSkipSteps(skip);

        const QVector<TScanPoint> source = points(5);
        // Since digits compares sizes, execute must resize the 9 stale points to the source's 5.
        QVector<TScanPoint> result = points(9); // stale content of another size
        pipeline->execute(source, result);
        QCOMPARE(::digits(source, result), digits);
        // A second run starts again from the source, not from the last result.
        pipeline->execute(source, result);
        QCOMPARE(::digits(source, result), digits);
    }

    void emptySourceLeavesResult()
    {
        QScopedPointer<TestPipeline> pipeline(TestPipelineBuilder::build(7));
        QVector<TScanPoint> result = points(3);
        const QVector<TScanPoint> before = result;
        LogCapture captured;
        pipeline->execute({}, result);
        QCOMPARE(captured.lines(), QStringList{QStringLiteral(
                                       "debug: APipeline >> source data is empty, skipping execution..")});
        // The earlier content survives: three unchanged points read "0" against before.
        QCOMPARE(::digits(before, result), QStringLiteral("0"));
    }

    // One vector as source and result: the points are processed in place, not lost.
    void executeInPlace_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("skip");
        QTest::addColumn<QString>("digits");
        QTest::newRow("no steps") << 0 << false << "0";
        QTest::newRow("steps skipped") << 7 << true << "0";
        QTest::newRow("three steps") << 7 << false << "123";
    }

    void executeInPlace()
    {
        QFETCH(int, flags);
        QFETCH(bool, skip);
        QFETCH(QString, digits);

        QScopedPointer<TestPipeline> pipeline(TestPipelineBuilder::build(static_cast<quint8>(flags)));
        pipeline->setSkipSteps(skip);
        const QVector<TScanPoint> source = points(4);
        QVector<TScanPoint> data = source;
        // With one vector for both arguments, "123" shows each step ran exactly once on the
        // points.
        pipeline->execute(data, data);
        QCOMPARE(::digits(source, data), digits);
    }

    void resultStorageIsReused()
    {
        QScopedPointer<TestPipeline> pipeline(TestPipelineBuilder::build(0));
        QVector<TScanPoint> result;
        // Neither run needs more than 64 points, so an unchanged data pointer shows execute reused
        // the allocation, shrinking from 40 to 10 in place.
        result.reserve(64);
        result.append(TScanPoint{});
        const TScanPoint* storage = result.constData();
        pipeline->execute(points(40), result);
        QCOMPARE(result.constData(), storage);
        pipeline->execute(points(10), result);
        QCOMPARE(result.constData(), storage);
        QCOMPARE(result.size(), 10);
    }

    void removeStep_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<int>("alive");

        QTest::newRow("first") << 0 << "2" << 1;
        QTest::newRow("last") << 1 << "1" << 1;
        // Index 2 with two steps, and index -1, are ignored: both steps stay alive and both run.
        QTest::newRow("index equal to count") << 2 << "12" << 2;
        QTest::newRow("negative") << -1 << "12" << 2;
    }

    void removeStep()
    {
        QFETCH(int, index);
        QFETCH(QString, digits);
        QFETCH(int, alive);

        // On the stack: its destructor at the end must delete the remaining steps before cleanup
        // counts them.
        TestPipeline pipeline;
        pipeline.addStep(new DigitStep(1));
        pipeline.addStep(new DigitStep(2));
        pipeline.removeStep(index);
        QCOMPARE(g_alive_steps, alive);

        const QVector<TScanPoint> source = points(2);
        QVector<TScanPoint> result;
        pipeline.execute(source, result);
        QCOMPARE(::digits(source, result), digits);
    }

    void clearStepsDeletesThem()
    {
        QScopedPointer<TestPipeline> pipeline(TestPipelineBuilder::build(7));
        // Steps are deleted at once, not when the pipeline dies, and the emptied pipeline then
        // just copies source.
        pipeline->clearSteps();
        QCOMPARE(g_alive_steps, 0);
        QCOMPARE(pipeline->stepsCount(), 0);
        const QVector<TScanPoint> source = points(2);
        QVector<TScanPoint> result;
        pipeline->execute(source, result);
        QCOMPARE(::digits(source, result), QStringLiteral("0"));
    }

    void builderOwnership()
    {
        // reset replaces an unfinished product and a product not handed over dies with the builder
        {
            TestPipelineBuilder builder;
            builder.reset();
            builder.reset();
        }
        // a product handed over survives a later reset and the builder
        TestPipeline* product = nullptr;
        {
            TestPipelineBuilder builder;
            builder.reset();
            product = builder.getResult();
            // The product is handed over only once; a second call gets null.
            QCOMPARE(builder.getResult(), nullptr);
            builder.reset();
        }
        QVERIFY(product);
        // The handed-over product still works on its own: its new step is deleted with it, as
        // cleanup checks.
        product->addStep(new DigitStep(4));
        delete product;
    }
};

QTEST_GUILESS_MAIN(TestPipelineFramework)
#include "tst_pipeline.moc"
