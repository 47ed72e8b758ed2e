// SPDX-License-Identifier: MIT
#include <QtTest>
#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>
#include <type_traits>

#include "ExtendedArithmetic.h"
#include "HexText.h"

#ifdef TESTS_THE_SOFTWARE_ARITHMETIC
// With this macro defined, a build whose Extended is another type stops here; otherwise the cases
// below would pass without having touched PortableExtended.
static_assert(std::is_same_v<Extended, PortableExtended>, "tst_arithmetic_portable is built with the x87 unit");
#endif

// Checks the extended arithmetic at the edges of its rules: rounding to a 32-bit integer, storing
// as a double, division, and sine and cosine. Traps arrive as C++ exceptions, so a failing
// operation is checked by the type it throws, and a successful one by its value or its bits. A
// slot ending in _data fills a table, and Qt Test runs the slot of the same name once per row of
// it.
class ArithmeticTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test, so the arithmetic is set up before any case
    // uses it.
    void initTestCase() { SetUpArithmetic(); }

    void roundsToNearestEven_data();
    void roundsToNearestEven();
    void roundingOutsideInt32Traps_data();
    void roundingOutsideInt32Traps();
    void storingBeyondDoubleOverflows();
    void divisionTraps();
    void trigBeyondTwoToTheSixtyThreeIsZero();
    void trigIsTheModels_data();
    void trigIsTheModels();
    void notANumberIsInvalid();
};

void ArithmeticTest::roundsToNearestEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rounded");
    QTest::newRow("0.5 to 0") << 0.5 << 0;
    QTest::newRow("1.5 to 2") << 1.5 << 2;
    QTest::newRow("2.5 to 2") << 2.5 << 2;
    QTest::newRow("-0.5 to 0") << -0.5 << 0;
    QTest::newRow("-1.5 to -2") << -1.5 << -2;
    // This is the next double above 0.5, so it is no tie and goes up to 1, where 0.5 itself goes
    // to the even 0.
    QTest::newRow("just above half") << 0.5000000000000001 << 1;
    QTest::newRow("int32 max") << 2147483647.0 << 2147483647;
    // The cast gives the value the column's type, int; 2147483648 alone does not fit an int.
    QTest::newRow("int32 min") << -2147483648.0 << int(-2147483648LL);
    // The range applies to the rounded result: 2147483647.4 exceeds the int32 maximum but rounds
    // to it.
    QTest::newRow("rounds down into range") << 2147483647.4 << 2147483647;
}

void ArithmeticTest::roundsToNearestEven()
{
    QFETCH(double, value);
    QFETCH(int, rounded);
    QCOMPARE(RoundToInt32(value), rounded);
}

void ArithmeticTest::roundingOutsideInt32Traps_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("int32 max + 1") << 2147483648.0;
    // A tie goes to the even neighbour, here 2147483648, which is one past the maximum.
    QTest::newRow("rounds up past max") << 2147483647.5;
    QTest::newRow("below min") << -2147483649.0;
    QTest::newRow("huge") << 1e300;
}

void ArithmeticTest::roundingOutsideInt32Traps()
{
    QFETCH(double, value);
    QVERIFY_THROWS_EXCEPTION(InvalidOperation, RoundToInt32(value));
}

void ArithmeticTest::storingBeyondDoubleOverflows()
{
    // 1e400 fits the extended range but not a double's, so the trap belongs to the store and not
    // to the product. The operand must be Extended first, as a product of two doubles would
    // already be infinite.
    QVERIFY_THROWS_EXCEPTION(FloatOverflow, StoreDouble(Extended(1e200) * 1e200));
    QVERIFY_THROWS_EXCEPTION(FloatOverflow, StoreDouble(Extended(-1e300) * 1e9));
    QCOMPARE(StoreDouble(1.5), 1.5);
    // The largest finite double is the last value that must still pass.
    QCOMPARE(StoreDouble(Extended(DBL_MAX)), DBL_MAX);
}

void ArithmeticTest::divisionTraps()
{
    QVERIFY_THROWS_EXCEPTION(DivisionByZero, Divide(1, 0));
    QVERIFY_THROWS_EXCEPTION(DivisionByZero, Divide(-3, 0));
    // Zero by zero has no quotient at all and so is an invalid operation, unlike a nonzero number
    // by zero.
    QVERIFY_THROWS_EXCEPTION(InvalidOperation, Divide(0, 0));
    QCOMPARE(double(Divide(792, 10)), 79.2);
    // Catching the base class by reference shows that handlers of FloatingPointTrap also get this
    // trap, with its text intact.
    try {
        Divide(1, 0);
        QFAIL("no trap");
    } catch (const FloatingPointTrap& trap) {
        QCOMPARE(QString::fromLatin1(trap.what()), QStringLiteral("Floating point division by zero"));
    }
}

void ArithmeticTest::trigBeyondTwoToTheSixtyThreeIsZero()
{
    // 2^63 itself already counts as beyond the range, in either sign.
    const Extended limit = 0x1p63;
    QCOMPARE(double(Sine(limit)), 0.0);
    QCOMPARE(double(Cosine(-limit)), 0.0);
    QCOMPARE(double(Cosine(1e300)), 0.0);
    // At 2^62 the functions must still compute. Sine and cosine cannot both be 0 for one angle, so
    // one nonzero result is enough.
    QVERIFY(Sine(limit / 2) != 0 || Cosine(limit / 2) != 0);
}

// Sine and cosine by their bits, as MPFR gives them with the unit's 66-bit pi: the model on
// every machine, not the unit's own fsin and fcos, nor the C library's sin and cos.
void ArithmeticTest::trigIsTheModels_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<quint16>("sineSignAndExponent");
    QTest::addColumn<quint64>("sineSignificand");
    QTest::addColumn<quint16>("cosineSignAndExponent");
    QTest::addColumn<quint64>("cosineSignificand");
    // The unit's pi/2 lies 6.1230317691118863e-17 above the double; pi/2 itself 6.123233995736766e-17.
    QTest::newRow("quarter turn") << std::bit_cast<double>(0x3FF921FB54442D18ull) << quint16(0x3FFF)
                                  << quint64(0x8000000000000000) << quint16(0x3FC9) << quint64(0x8D30000000000000);
    // Twice the quarter turn's double lies twice as far from the unit's pi, so the sine has the
    // significand of the cosine above and an exponent one higher, 3FCA after 3FC9.
    QTest::newRow("half turn") << 3.141592653589793 << quint16(0x3FCA) << quint64(0x8D30000000000000) << quint16(0xBFFF)
                               << quint64(0x8000000000000000);
    // Edges -1 and 9 with radius 1 give a step of (10 - 2) / 100 = 0.08, and the angle is -step /
    // radius.
    QTest::newRow("rolling step at the defaults") << -0.08 << quint16(0xBFFB) << quint64(0xA3AA50A88A20AC49)
                                                  << quint16(0x3FFE) << quint64(0xFF2E65892AAFF417);
    // Here the step is (20 - 5) / 100 = 0.15, and 0.15 / 2.5 = 0.06.
    QTest::newRow("rolling step of 0 20 -1 2.5") << -0.06 << quint16(0xBFFA) << quint64(0xF59CD16C42F4B1D7)
                                                 << quint16(0x3FFE) << quint64(0xFF8A1211DF09D646);
    QTest::newRow("0") << 0.0 << quint16(0) << quint64(0) << quint16(0x3FFF) << quint64(0x8000000000000000);
    // The sine keeps the sign of a zero argument; the cosine is 1 for both zeros.
    QTest::newRow("-0") << -0.0 << quint16(0x8000) << quint64(0) << quint16(0x3FFF) << quint64(0x8000000000000000);
    // So small an angle is its own sine after rounding, and its cosine rounds to 1. The value is
    // subnormal as a double but normal in the extended format.
    QTest::newRow("subnormal") << -2.5e-310 << quint16(0xBBFA) << quint64(0xB8157268FDB00000) << quint16(0x3FFF)
                               << quint64(0x8000000000000000);
    QTest::newRow("1e18") << 1e18 << quint16(0xBFFE) << quint64(0xFE293239D98B5DC4) << quint16(0x3FFB)
                          << quint64(0xF50B31631BCFD88C);
    QTest::newRow("largest double below 2^63") << 9223372036854774784.0 << quint16(0x3FFE) << quint64(0xFCC2702D2A7A1F45)
                                               << quint16(0xBFFC) << quint64(0xA269B73A8D793DE0);
}

void ArithmeticTest::trigIsTheModels()
{
    QFETCH(double, x);
    QFETCH(quint16, sineSignAndExponent);
    QFETCH(quint64, sineSignificand);
    QFETCH(quint16, cosineSignAndExponent);
    QFETCH(quint64, cosineSignificand);
    // Comparing the texts checks every bit, tells -0 from 0, and shows both words when a row
    // fails.
    QCOMPARE(Hex(ToPortable(Sine(x))), Hex(sineSignAndExponent, sineSignificand));
    QCOMPARE(Hex(ToPortable(Cosine(x))), Hex(cosineSignAndExponent, cosineSignificand));
}

void ArithmeticTest::notANumberIsInvalid()
{
    const Extended nan = Extended(std::numeric_limits<double>::quiet_NaN());
    QVERIFY_THROWS_EXCEPTION(InvalidOperation, StoreDouble(nan));
    // A NaN operand takes precedence over the zero divisor: the trap is the invalid operation, not
    // the division by zero.
    QVERIFY_THROWS_EXCEPTION(InvalidOperation, Divide(nan, 0));
    QVERIFY_THROWS_EXCEPTION(InvalidOperation, RoundToInt32(nan));
    QVERIFY_THROWS_EXCEPTION(InvalidOperation, Sine(nan));
    QVERIFY_THROWS_EXCEPTION(InvalidOperation, Cosine(nan));
}

QTEST_GUILESS_MAIN(ArithmeticTest)
#include "tst_arithmetic.moc"
