// The shared numeric fields: clamping, stepping, separators, commits by key and focus, model writes.
#include "ui/components/ClampedLineEdit.h"
#include "ui/components/ZDoubleValidator.h"
#include "ui/components/ZFreqLineEdit.h"

#include "support/EventWait.h"
#include "support/FieldEmptying.h"
#include "support/LogCapture.h"

#include <QIntValidator>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using Ui::Components::ClampedLineEdit;
using Ui::Components::ZDoubleValidator;
using Ui::Components::ZFreqLineEdit;

namespace {

// Double gets a ZDoubleValidator, while Int and FreqInt get a QIntValidator; FreqInt also builds a
// ZFreqLineEdit instead of a plain field.
enum class Kind { Double, Int, FreqInt };

} // namespace

// Needed so Kind can be a QTest data column.
Q_DECLARE_METATYPE(Kind)

class TestClampedLineEdit : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> _window;
    // Owned by _window and replaced on every makeField.
    ClampedLineEdit* _edit = nullptr;
    QLineEdit* _other = nullptr;

    // A fresh field of the kind on a shown window beside a second field that takes the focus away.
    void makeField(Kind kind, double bottom, double top, int decimals)
    {
        // Replacing the window destroys the previous one with its fields, so no row sees widgets
        // left by another.
        _window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(_window.get());
        // FreqInt deliberately pairs the frequency field with an int validator: that row expects
        // no commit and a warning.
        _edit = kind == Kind::FreqInt ? new ZFreqLineEdit(_window.get()) : new ClampedLineEdit(_window.get());
        _other = new QLineEdit(_window.get());
        layout->addWidget(_edit);
        layout->addWidget(_other);
        // The int validator truncates the limits to int, and decimals only reach the double
        // validator.
        if (kind == Kind::Double)
            _edit->setValidator(new ZDoubleValidator(bottom, top, decimals, _edit));
        else
            _edit->setValidator(new QIntValidator(int(bottom), int(top), _edit));
        _edit->initConnections();
        _window->show();
        // Focus cannot be given until the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
        _edit->setFocus();
        // Focus arrives through events, so it is polled for instead of checked at once.
        QVERIFY(TqsTest::waitFor([this] { return _edit->hasFocus(); }));
    }

    void focusAway()
    {
        _other->setFocus();
        // Waits for the focus-out event to land, since commits on focus-out depend on it.
        QTRY_VERIFY(_other->hasFocus());
    }

private slots:
    // Start is text the program writes and typed is what the keys add before the final key.
    // Commits is the expected count of returnPressed. For example, 99 + Up with step 5 gives 104,
    // clamped to 100 and shown as "100.00", while 3 − 5 clamps to the bottom, 0.
    void keys_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<double>("bottom");
        QTest::addColumn<double>("top");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("step");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("commits");
        QTest::newRow("99 + Up clamps to the top") << Kind::Double << 0.0 << 100.0 << 2 << 5.0 << "99"
                                                   << "" << int(Qt::Key_Up) << "100.00" << 1;
        QTest::newRow("Down below the bottom") << Kind::Double << 0.0 << 100.0 << 2 << 5.0 << "3"
                                               << "" << int(Qt::Key_Down) << "0.00" << 1;
        QTest::newRow("12,5 + Return") << Kind::Double << 0.0 << 100.0 << 2 << 5.0 << ""
                                       << "12,5" << int(Qt::Key_Return) << "12.50" << 1;
        QTest::newRow("7'25 + Enter") << Kind::Double << 0.0 << 100.0 << 2 << 5.0 << ""
                                      << "7'25" << int(Qt::Key_Enter) << "7.25" << 1;
        QTest::newRow("above the top + Return") << Kind::Double << 0.0 << 100.0 << 2 << 5.0 << "150"
                                                << "" << int(Qt::Key_Return) << "100.00" << 1;
        QTest::newRow("int 9998 + Up") << Kind::Int << -9999.0 << 9999.0 << 0 << 5.0 << "9998"
                                       << "" << int(Qt::Key_Up) << "9999" << 1;
        QTest::newRow("int -9998 + Down") << Kind::Int << -9999.0 << 9999.0 << 0 << 5.0 << "-9998"
                                          << "" << int(Qt::Key_Down) << "-9999" << 1;
        // An int field treats a step below one as no step, so 40 stays 40, yet the key still
        // commits.
        QTest::newRow("int step 0.2 leaves the value") << Kind::Int << -9999.0 << 9999.0 << 0 << 0.2 << "40"
                                                       << "" << int(Qt::Key_Up) << "40" << 1;
        // The validator refuses "ab", so Return reads "12" and reformats it to two decimals.
        QTest::newRow("letters refused") << Kind::Double << 0.0 << 100.0 << 2 << 5.0 << "12"
                                         << "ab" << int(Qt::Key_Return) << "12.00" << 1;
        // 10 lies below the bottom of 25, so Return shows the bottom.
        QTest::newRow("resistance 10 + Return") << Kind::Int << 25.0 << 100.0 << 0 << 5.0 << ""
                                                << "10" << int(Qt::Key_Return) << "25" << 1;
        // Up on this field commits nothing.
        QTest::newRow("frequency field with an int validator")
            << Kind::FreqInt << 0.0 << 100.0 << 0 << 5.0 << "40"
            << "" << int(Qt::Key_Up) << "40" << 0;
    }

    void keys()
    {
        QFETCH(Kind, kind);
        QFETCH(double, bottom);
        QFETCH(double, top);
        QFETCH(int, decimals);
        QFETCH(double, step);
        QFETCH(QString, start);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, expected);
        QFETCH(int, commits);
        makeField(kind, bottom, top, decimals);
        _edit->setStep(float(step));
        _edit->setText(start);
        // Puts the cursor after the start text so typed characters append to it.
        _edit->end(false);
        // Commits are counted through returnPressed, which the arrow keys emit too.
        QSignalSpy committed(_edit, &QLineEdit::returnPressed);
        QTest::keyClicks(_edit, typed);
        QTest::keyClick(_edit, Qt::Key(key));
        QCOMPARE(_edit->text(), expected);
        QCOMPARE(committed.count(), commits);
    }

    // Every text is tried with both ways of leaving, Return and focus out. "1e999" overflows a
    // double, and the sign-only texts parse as no number.
    void unreadableTextIsRefused_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("on_focus_out");
        for (const bool focus_out : {false, true}) {
            const char* how = focus_out ? "focus out" : "Return";
            for (const char* text : {"", "abc", "-", "1e999", "+"})
                QTest::newRow(qPrintable(QStringLiteral("double \"%1\", %2").arg(text, how)))
                    << Kind::Double << QString(text) << focus_out;
            for (const char* text : {"", "-", "+"})
                QTest::newRow(qPrintable(QStringLiteral("int \"%1\", %2").arg(text, how)))
                    << Kind::Int << QString(text) << focus_out;
        }
    }

    // An empty or non-numeric text commits nothing: the field shows the value the program last wrote.
    void unreadableTextIsRefused()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, typed);
        QFETCH(bool, on_focus_out);
        // With three decimals a double field writes 75 as "75.000".
        makeField(kind, -1e6, 1e6, 3);
        const QString stored = kind == Kind::Double ? QStringLiteral("75.000") : QStringLiteral("75");
        _edit->setText(stored);
        QSignalSpy committed(_edit, &QLineEdit::returnPressed);
        // Started before the edit so exactly one refusal warning is counted.
        LogCapture log;
        // Select all and Backspace empty the field before the typed text goes in.
        _edit->selectAll();
        QTest::keyClick(_edit, Qt::Key_Backspace);
        QTest::keyClicks(_edit, typed);
        if (on_focus_out)
            focusAway();
        else
            QTest::keyClick(_edit, Qt::Key_Return);
        QCOMPARE(_edit->text(), stored);
        QCOMPARE(committed.count(), 0);
        QCOMPARE(log.count(QtWarningMsg, "ClampedLineEdit >> refused a text that is not a number"), 1);
        // The next real value commits as before.
        if (on_focus_out) {
            // Focus must come back after focus out before typing again.
            _edit->setFocus();
            QTRY_VERIFY(_edit->hasFocus());
        }
        // Replacing the text with a real number shows the refusal left the field able to commit.
        _edit->selectAll();
        QTest::keyClicks(_edit, "12");
        QTest::keyClick(_edit, Qt::Key_Return);
        QCOMPARE(committed.count(), 1);
    }

    void emptiedFieldShowsTheValueInForce_data()
    {
        // The helper adds the field, way and by_return columns read below, over both kinds of
        // field.
        TqsTest::FieldEmptying::addRows({QStringLiteral("double"), QStringLiteral("int")});
    }

    // However the field was emptied (its clear button too), Return or leaving it shows the value the model
    // last wrote and commits nothing.
    void emptiedFieldShowsTheValueInForce()
    {
        QFETCH(QString, field);
        QFETCH(int, way);
        QFETCH(bool, by_return);
        const bool is_double = field == QLatin1String("double");
        makeField(is_double ? Kind::Double : Kind::Int, -1e6, 1e6, 3);
        // Lets one of the emptying ways use the clear button.
        _edit->setClearButtonEnabled(true);
        // The field loses focus first, because setValue does not overwrite the text while the
        // field is focused and edited (see setValueWaitsForFocusOut).
        focusAway();
        if (is_double)
            _edit->setValue(75, 3);
        else
            _edit->setIntValue(75);
        const QString stored = _edit->text();
        QVERIFY(!stored.isEmpty());
        QSignalSpy committed(_edit, &QLineEdit::returnPressed);
        // Fails if the chosen way could not empty the field.
        QVERIFY(TqsTest::FieldEmptying::empty(_edit, way));
        QTRY_VERIFY(_edit->hasFocus());
        TqsTest::FieldEmptying::leave(_edit, by_return, _other);
        // The restored text may arrive through events, so it is polled for.
        QTRY_COMPARE(_edit->text(), stored);
        QCOMPARE(committed.count(), 0);
    }

    // English groups with a comma, so "1,000" is 1000, but "1,5" and "1,00" do not fit groups of
    // three and read as decimals. Russian uses the comma as its decimal separator, so "1,000" is
    // 1.0. The C locale groups with a comma as English does.
    void parseByLocale_data()
    {
        QTest::addColumn<QLocale::Language>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("en 1,000") << QLocale::English << "1,000" << true << 1000.;
        QTest::newRow("en 12,345,678.5") << QLocale::English << "12,345,678.5" << true << 12345678.5;
        QTest::newRow("en 1,5") << QLocale::English << "1,5" << true << 1.5;
        QTest::newRow("en 1,00") << QLocale::English << "1,00" << true << 1.0;
        QTest::newRow("en 7'25") << QLocale::English << "7'25" << true << 7.25;
        QTest::newRow("en -1,000") << QLocale::English << "-1,000" << true << -1000.;
        QTest::newRow("ru 1,000") << QLocale::Russian << "1,000" << true << 1.0;
        QTest::newRow("ru 1,5") << QLocale::Russian << "1,5" << true << 1.5;
        QTest::newRow("ru 1.5") << QLocale::Russian << "1.5" << true << 1.5;
        QTest::newRow("C 1,000") << QLocale::C << "1,000" << true << 1000.;
        QTest::newRow("empty") << QLocale::English << "" << false << 0.;
        QTest::newRow("minus") << QLocale::English << "-" << false << 0.;
        QTest::newRow("letters") << QLocale::English << "abc" << false << 0.;
        QTest::newRow("overflow") << QLocale::English << "1e999" << false << 0.;
        QTest::newRow("inf") << QLocale::English << "inf" << false << 0.;
        QTest::newRow("nan") << QLocale::English << "nan" << false << 0.;
    }

    // A comma groups digits only where the locale groups with it and the digits fit groups of three.
    void parseByLocale()
    {
        QFETCH(QLocale::Language, language);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        // Limits of ±1e9 and three decimals hold every row's value; "1e999" overflows to infinity
        // and is refused like inf and nan.
        ZDoubleValidator validator(-1e9, 1e9, 3);
        validator.setLocale(language == QLocale::C ? QLocale::c() : QLocale(language));
        // An empty optional means the text was refused.
        const std::optional<double> parsed = validator.parse(text);
        QCOMPARE(parsed.has_value(), ok);
        if (ok)
            QCOMPARE(*parsed, value);
        // What parses is also what the validator lets through while typing.
        QString input = text;
        int pos = input.size();
        // Only rows that parse are checked, and Intermediate also passes.
        if (ok)
            QVERIFY(validator.validate(input, pos) != QValidator::Invalid);
    }

    void frequencyFieldWithIntValidatorLogs()
    {
        LogCapture log;
        // Capturing starts before the field is built, so warnings raised during setup count too.
        makeField(Kind::FreqInt, 0, 100, 0);
        _edit->setText("40");
        QTest::keyClick(_edit, Qt::Key_Up);
        QVERIFY(log.contains(QtWarningMsg, "ClampedLineEdit >> QDoubleValidator is not set"));
        // The failed step leaves the text as written.
        QCOMPARE(_edit->text(), QStringLiteral("40"));
    }

    void fieldWithoutValidatorWarns()
    {
        LogCapture log;
        ClampedLineEdit edit;
        // Asking a field with no validator for it gives null and logs a warning.
        QVERIFY(edit.getValidator() == nullptr);
        QVERIFY(log.contains(QtWarningMsg, "ClampedLineEdit >> validator is not set"));
    }

    // The field takes 1 to 8800 with three decimals. "1500,5" commits as "1500.500", and 9000
    // clamps to "8800.000". With commit switched off the raw text stays and nothing commits.
    void focusOut_data()
    {
        QTest::addColumn<bool>("commit_on_focus_out");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("commits");
        QTest::newRow("comma decimal committed as shown") << true << "1500,5"
                                                          << "1500.500" << 1;
        QTest::newRow("above the top clamped") << true << "9000"
                                               << "8800.000" << 1;
        QTest::newRow("commit switched off") << false << "1500,5"
                                             << "1500,5" << 0;
    }

    // The text the owner reads on the commit is the text the field shows afterwards.
    void focusOut()
    {
        QFETCH(bool, commit_on_focus_out);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(int, commits);
        makeField(Kind::Double, 1, 8800, 3);
        _edit->setCommitOnFocusOut(commit_on_focus_out);
        QStringList read;
        // Records the text at the moment of commit so it can be compared with what the field shows
        // afterwards.
        connect(_edit, &QLineEdit::returnPressed, this, [&] { read << _edit->text(); });
        QTest::keyClicks(_edit, typed);
        focusAway();
        QCOMPARE(_edit->text(), expected);
        QCOMPARE(read.size(), commits);
        if (commits)
            QCOMPARE(read.first(), expected);
        // A second focus change without editing commits nothing.
        _edit->setFocus();
        QTRY_VERIFY(_edit->hasFocus());
        focusAway();
        QCOMPARE(read.size(), commits);
    }

    // Return commits, and the focus-out that follows must not commit the same edit again.
    void returnAfterEditDoesNotCommitAgainOnFocusOut()
    {
        makeField(Kind::Double, 0, 100, 2);
        QSignalSpy committed(_edit, &QLineEdit::returnPressed);
        QTest::keyClicks(_edit, "42");
        QTest::keyClick(_edit, Qt::Key_Return);
        focusAway();
        QCOMPARE(committed.count(), 1);
    }

    void setValueWaitsForFocusOut()
    {
        makeField(Kind::Double, 0, 100, 2);
        QTest::keyClicks(_edit, "12");
        // The user is still editing, so the program's value does not replace the typed "12".
        _edit->setValue(50, 2);
        QCOMPARE(_edit->text(), QStringLiteral("12"));
        // Switched off so leaving does not commit or reformat the "12".
        _edit->setCommitOnFocusOut(false);
        focusAway();
        // Without focus, the write shows at once with two decimals.
        _edit->setValue(50, 2);
        QCOMPARE(_edit->text(), QStringLiteral("50.00"));
        // The int write shows no decimals.
        _edit->setIntValue(7);
        QCOMPARE(_edit->text(), QStringLiteral("7"));
    }

    // The sign option adds "+" to zero and to positive values, and a negative keeps its minus
    // either way.
    void formatting_data()
    {
        QTest::addColumn<bool>("sign");
        QTest::addColumn<QString>("zero");
        QTest::addColumn<QString>("positive");
        QTest::addColumn<QString>("int_zero");
        QTest::addColumn<QString>("int_negative");
        QTest::newRow("plain") << false << "0.000"
                               << "1.250"
                               << "0"
                               << "-4";
        QTest::newRow("signed") << true << "+0.000"
                                << "+1.250"
                                << "+0"
                                << "-4";
    }

    void formatting()
    {
        QFETCH(bool, sign);
        // Formatting needs no window or validator.
        ClampedLineEdit edit;
        edit.setShowSign(sign);
        QTEST(edit.formatDouble(0, 3), "zero");
        QTEST(edit.formatDouble(1.25, 3), "positive");
        QTEST(edit.formatInt(0), "int_zero");
        QTEST(edit.formatInt(-4), "int_negative");
    }

    void validatorSeparators_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("state");
        QTest::newRow("comma") << "12,5" << int(QValidator::Acceptable);
        QTest::newRow("apostrophe") << "7'25" << int(QValidator::Acceptable);
        QTest::newRow("point") << "99.99" << int(QValidator::Acceptable);
        QTest::newRow("letters") << "1a" << int(QValidator::Invalid);
        QTest::newRow("too many decimals") << "1.234" << int(QValidator::Invalid);
    }

    void validatorSeparators()
    {
        QFETCH(QString, input);
        // The C locale and two decimals make "1.234" Invalid for its third decimal, while comma
        // and apostrophe pass as separators.
        ZDoubleValidator validator(0, 100, 2);
        validator.setLocale(QLocale::c());
        QString text = input;
        int pos = text.size();
        QTEST(int(validator.validate(text, pos)), "state");
        // Validate must change neither the text nor the cursor.
        QCOMPARE(text, input);
        QCOMPARE(pos, input.size());
        // Each comma, apostrophe and point becomes the given string.
        QCOMPARE(validator.replaceSeparators("1,2'3.4", "#"), QStringLiteral("1#2#3#4"));
        // New limits keep the decimals.
        validator.setLimits(5, 50);
        QCOMPARE(validator.bottom(), 5.0);
        QCOMPARE(validator.top(), 50.0);
        QCOMPARE(validator.decimals(), 2);
    }
};

// Creates the application object and runs every slot of the test class.
QTEST_MAIN(TestClampedLineEdit)
#include "tst_clampedlineedit.moc"
