// SPDX-License-Identifier: MIT
#include <QtTest>
#include <cmath>

#include "ModelRecordings.h"
#include "NumberField.h"

// Checks how the text of a number field is read and how a number is shown with two decimals.
// ReadNumberField gives a value in the extended range, which the tests narrow to a double or pass
// to StoreDouble, and TwoDecimalForm turns a double into text. The arithmetic is set up once
// before the first test. Readings are compared exactly, against values written here and against
// the model's recordings.
class NumberFieldTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this slot before the others, so that each reading below runs under the
    // program's arithmetic.
    void initTestCase() { SetUpArithmetic(); }
    void reads_data();
    void reads();
    void readsNegativeZero();
    void valuesBeyondExtendedOverflow();
    void hugeTextsReadInOnePass();
    void twoDecimalForm_data();
    void twoDecimalForm();
    void pointIsFullStopWhateverTheLocale();
};

void NumberFieldTest::reads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("integer") << "-1" << -1.0;
    QTest::newRow("leading space") << " -1" << -1.0;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("point last") << "5." << 5.0;
    QTest::newRow("exponent") << "1E-2" << 0.01;
    QTest::newRow("lower-case exponent") << "2.5e3" << 2500.0;
    QTest::newRow("signed point first") << "-.5" << -0.5;
    QTest::newRow("plus sign") << "+7" << 7.0;
    QTest::newRow("starting top edge") << "2.95" << 2.95;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("exponent without mantissa") << "e5" << 0.0;
    // Text that is not a number as a whole is still read. In these rows the sign and the first
    // point drop out and the digits join up to the character that stops them: 1.5x gives 15, and
    // 1.2.3 stops at its second point with 12.
    QTest::newRow("salvage: letter after digits") << "1.5x" << 15.0;
    // The trailing space is enough to spoil the number: the sign goes, and the digits 0 and 5 join
    // to 05.
    QTest::newRow("salvage: trailing space") << "-0.5 " << 5.0;
    QTest::newRow("salvage: integer, trailing space") << "12 " << 12.0;
    QTest::newRow("salvage: exponent without digits") << "2e" << 2.0;
    QTest::newRow("salvage: exponent sign only") << "1.5e+" << 15.0;
    QTest::newRow("salvage: comma") << "1,5" << 1.0;
    QTest::newRow("salvage: two points") << "1.2.3" << 12.0;
    // Leading spaces are passed over, but a tab stops the reading before any digit is taken, which
    // leaves 0.
    QTest::newRow("salvage: tab is not skipped") << "\t3" << 0.0;
    QTest::newRow("salvage: letters") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("spaces only") << "   " << 0.0;
    QTest::newRow("lone sign") << "-" << 0.0;
    // U+0663 is a decimal digit to Unicode, and QChar::isDigit accepts it; the reader has to take
    // 0 to 9 only.
    QTest::newRow("non-ASCII digit breaks") << QString::fromUtf8("1\u0663") << 1.0;
    QTest::newRow("many digits after the point") << "0.1000000000000000000000000000001" << 0.1;
    // Within the extended range but below the smallest double, so the narrowing gives 0 without a
    // trap.
    QTest::newRow("tiny") << "1e-400" << 0.0;
    QTest::newRow("largest double") << "1.7976931348623157e308" << 1.7976931348623157e308;
    // 435 * 10^-275 with the power rounded to 64 bits first, then the product, as MPFR gives
    // it; glibc's x87 powl, one value below the nearest power on some processors, gave
    // 4.3499999999999996e-273.
    QTest::newRow("a power of ten rounded first") << "435e-275" << 4.3500000000000004e-273;
    // Where the exact powers of ten end, by the model of the rules.
    for (const recorded::FieldReading& r : recorded::kFieldReadings)
        QTest::newRow(r.text) << QString::fromLatin1(r.text) << r.value;
}

void NumberFieldTest::reads()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // Exactly: QCOMPARE of doubles allows a relative difference of 1e-12.
    const double read = double(ReadNumberField(text));
    // Seventeen significant digits tell any two doubles apart, so the message shows even a
    // difference in the last bit.
    QVERIFY2(read == value, qPrintable(QString::number(read, 'g', 17)));
}

void NumberFieldTest::readsNegativeZero()
{
    // -0.0 == 0.0 holds, so the table above could not see the sign.
    QVERIFY(std::signbit(double(ReadNumberField("-0"))));
    QVERIFY(!std::signbit(double(ReadNumberField("-0x")))); // salvage drops the sign
}

void NumberFieldTest::valuesBeyondExtendedOverflow()
{
    // The largest extended value is about 1.19e4932.
    QVERIFY_THROWS_EXCEPTION(FloatOverflow, ReadNumberField("1e5000"));
    // This exponent does not fit a 64-bit integer either; it has to count as too large and not
    // wrap round to a small one.
    QVERIFY_THROWS_EXCEPTION(FloatOverflow, ReadNumberField("1e99999999999999999999"));
    // With a mantissa of 0 the value is 0 whatever the exponent, so nothing overflows.
    QCOMPARE(double(ReadNumberField("0e99999999999999999999")), 0.0);
    // Beyond a double but within extended: the caller's store overflows.
    QVERIFY(!IsInfinite(ReadNumberField("1e400")));
    QVERIFY_THROWS_EXCEPTION(FloatOverflow, StoreDouble(ReadNumberField("1e400")));
}

void NumberFieldTest::hugeTextsReadInOnePass()
{
    // A megabyte pasted into a field: digits overflow the extended range, spaces salvage.
    QVERIFY_THROWS_EXCEPTION(FloatOverflow, ReadNumberField(QString(1 << 20, QLatin1Char('9'))));
    // Over a million characters: a reader that went back to the start for each one would take
    // about 5.5e11 steps.
    QCOMPARE(double(ReadNumberField(QString(1 << 20, QLatin1Char(' ')) + "4")), 4.0);
    QCOMPARE(double(ReadNumberField("3" + QString(1 << 20, QLatin1Char('x')))), 3.0);
}

void NumberFieldTest::twoDecimalForm_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("starting top edge") << 2.946969696969697 << "2.95";
    QTest::newRow("right edge 10") << 3.2916666666666665 << "3.29";
    QTest::newRow("mirrored") << -3.946969696969697 << "-3.95";
    // A negative value keeps its sign when it rounds to zero, while negative zero itself, below,
    // is shown without one.
    QTest::newRow("negative rounding to zero") << -0.0030303030303030303 << "-0.00";
    QTest::newRow("exact") << 1.25 << "1.25";
    QTest::newRow("zero") << 0.0 << "0.00";
    QTest::newRow("negative zero") << -0.0 << "0.00";
    // 0.125 is exact in binary, so this is a true tie; rounding half to even would give 0.12.
    QTest::newRow("tie away from zero") << 0.125 << "0.13";
    QTest::newRow("negative tie away from zero") << -0.125 << "-0.13";
    // The stored double is about 5.6e-19 below 0.015. Rounded to 17 decimals first it becomes
    // 0.015 exactly, and the tie then goes up.
    QTest::newRow("just below a tie still rounds up") << 0.015 << "0.02";
    QTest::newRow("carry into the integer digits") << 99.995 << "100.00";
    // Stored as 9.99499999999999922 to 17 decimals: 7.8e-16 short of the tie, too much for that
    // first rounding to close.
    QTest::newRow("9.995 lies below its tie") << 9.995 << "9.99";
    // Only 4.4e-18 short of the tie, less than half a unit of the 17th decimal, so it is lifted
    // onto it.
    QTest::newRow("0.995 reaches its tie at 17 decimals") << 0.995 << "1.00";
    QTest::newRow("below a tie") << 0.0149 << "0.01";
    // 0.125 - 2^-56 = 0.12499999999999998612...: 0.12499999999999999 to 17 decimals, still
    // below the tie; to 16 it would reach it and read 0.13.
    QTest::newRow("below a tie at the 17th decimal") << 0.12499999999999998612 << "0.12";
    QTest::newRow("no grouping") << 1234567.891 << "1234567.89";
    QTest::newRow("eighteen significant digits") << 1e20 << "100000000000000000000.00";
    // The digits end after the eighteenth, 899999999999999935, and zeros fill the other eighteen
    // places.
    QTest::newRow("just below the exponent form") << 9e35 << "899999999999999935000000000000000000.00";
    // From 1e36 on the form changes to one decimal and a signed exponent of four digits, with a
    // space where a negative value has its minus.
    QTest::newRow("exponent form") << 1e36 << " 1.0E+0036";
    QTest::newRow("negative exponent form") << -2.5e100 << "-2.5E+0100";
    // 9.96 rounds to 10.0, which has to carry into the exponent instead of showing two digits
    // before the point.
    QTest::newRow("exponent form rounds up") << 9.96e40 << " 1.0E+0041";
    QTest::newRow("largest double") << 1.7976931348623157e308 << " 1.8E+0308";
}

void NumberFieldTest::twoDecimalForm()
{
    QFETCH(double, value);
    QFETCH(QString, shown);
    QCOMPARE(TwoDecimalForm(value), shown);
}

void NumberFieldTest::pointIsFullStopWhateverTheLocale()
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German));
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    // Both results are taken under the German settings and compared only after these are undone: a
    // failing QCOMPARE returns at once and would leave the locale changed for what runs next.
    const double read = double(ReadNumberField("2.5"));
    const QString shown = TwoDecimalForm(2.5);
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(previous);
    QCOMPARE(read, 2.5);
    QCOMPARE(shown, QStringLiteral("2.50"));
}

QTEST_GUILESS_MAIN(NumberFieldTest)
#include "tst_number_field.moc"
