// SPDX-License-Identifier: MIT
#include <QtTest>
#include <bit>

#include "FloatingPointTrap.h"
#include "Graph2d_2005.h"
#include "ModelRecordings.h"
#include "Near.h"

// Checks the matrices and the point transform of TDraw2D, on points of x, y and a weight w. A test
// builds a matrix for a turn, a shift or a rolling step, sends a point through TransformPoint and
// compares the image bit for bit with the model's recording, which Rolled and Turned look up by
// the exact inputs; a new input therefore needs a recorded row. Looser comparisons serve the
// six-decimal example and plain geometry. The last tests expect traps. The metatype declared here
// lets points be columns of the data tables.
Q_DECLARE_METATYPE(THomPoint)

namespace {

// Given by its bits, so that it is the same double everywhere; decimal 1.5707963267948966.
const double kQuarterTurn = std::bit_cast<double>(0x3FF921FB54442D18ull);

// Compares the memory of the two matrices, so zeros of different sign count as different, unlike
// in IsIdentity.
bool SameBits(const TMatrix3& a, const TMatrix3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The program's results against those of the model of the rules, recorded, bit for bit:
// both are records of doubles in the same order.
recorded::Point RecordedOf(const THomPoint& p) { return {p.x, p.y, p.w}; }

bool SameBits(const THomPoint& p, const recorded::Point& q) { return std::memcmp(&p, &q, sizeof p) == 0; }

// Relies on the recorded array and the matrix both lying row by row.
bool SameBits(const TMatrix3& a, const double (&b)[3][3]) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The model's image of `point` under the rolling matrix of `centre`, `radius` and `step`.
recorded::Point Rolled(const THomPoint& centre, double radius, double step, const THomPoint& point)
{
    // The row is found by its numbers, so a test has to pass the same centre, radius, step and
    // point as were recorded.
    return recorded::Find(recorded::kRolledPoints, recorded::Rolling{RecordedOf(centre), radius, step, RecordedOf(point)}).image;
}

// The model's image of `point` under the turn by `angle` about `centre`.
recorded::Point Turned(const THomPoint& centre, double angle, const THomPoint& point)
{
    return recorded::Find(recorded::kTurnedPoints, recorded::Turn{RecordedOf(centre), angle, RecordedOf(point)}).image;
}

// Seventeen digits, enough to show a difference in the last bit.
QString Text(const THomPoint& p) { return QStringLiteral("(%1, %2, %3)").arg(p.x, 0, 'g', 17).arg(p.y, 0, 'g', 17).arg(p.w, 0, 'g', 17); }

// Every element exactly 0 or 1 (a zero may carry a sign).
bool IsIdentity(const TMatrix3& m)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (m.m[i][j] != (i == j ? 1.0 : 0.0))
                return false;
    return true;
}

} // namespace

class PlaneTransformsTest : public QObject {
    Q_OBJECT
private slots:
    void rollingStepExample_data();
    void rollingStepExample();
    void rollingMatrixRows();
    void zeroTurnsAreExactIdentities();
    void quarterTurnIsNotExact();
    void rotationAboutKeepsItsCentre_data();
    void rotationAboutKeepsItsCentre();
    void rollingMovesTheCentreByStep_data();
    void rollingMovesTheCentreByStep();
    void rollingDirection_data();
    void rollingDirection();
    void weightZeroIsTurnedNotMoved();
    void resultsMayAliasInputs();
    void hugeAnglesHaveNoSineOrCosine();
    void rollingMatrixTraps_data();
    void rollingMatrixTraps();
    void overflowingProductTraps();
};

void PlaneTransformsTest::rollingStepExample_data()
{
    QTest::addColumn<THomPoint>("point");
    QTest::addColumn<THomPoint>("image");
    // Points are rows multiplied from the left. With the matrix listed in rollingMatrixRows, (0,
    // 1, 1) gives x = 0.079915 + 0.000085 = 0.08 and y = 0.996802 + 0.003198 = 1.
    QTest::newRow("centre moves by Step") << THomPoint{0, 1, 1} << THomPoint{0.08, 1, 1};
    // x = 0.996802 + 0.079915 + 0.000085 = 1.076802, and y = -0.079915 + 0.996802 + 0.003198 =
    // 0.920085.
    QTest::newRow("rim point turns clockwise") << THomPoint{1, 1, 1} << THomPoint{1.076802, 0.920085, 1};
    // With x and y both 0, only the matrix's last row is left.
    QTest::newRow("contact point lifts off") << THomPoint{0, 0, 1} << THomPoint{0.000085, 0.003198, 1};
    // x = 2 * 0.079915 + 0.000085 = 0.159915, just under twice the step.
    QTest::newRow("top point advances twice") << THomPoint{0, 2, 1} << THomPoint{0.159915, 1.996802, 1};
}

void PlaneTransformsTest::rollingStepExample()
{
    QFETCH(THomPoint, point);
    QFETCH(THomPoint, image);
    TMatrix3 m;
    TDraw2D::RollingMatrix(THomPoint{0, 1, 1}, 1, 0.08, m);
    THomPoint q;
    TDraw2D::TransformPoint(point, m, q);
    QVERIFY2(SameBits(q, Rolled(THomPoint{0, 1, 1}, 1, 0.08, point)), qPrintable(Text(q)));
    // The example gives six decimals: there the rounding is the point.
    QVERIFY2(Near(q, image, 5e-7), qPrintable(Text(q)));
}

void PlaneTransformsTest::rollingMatrixRows()
{
    TMatrix3 m;
    TDraw2D::RollingMatrix(THomPoint{0, 1, 1}, 1, 0.08, m);
    QVERIFY(SameBits(m, recorded::kExampleRollingMatrix));
    // To the six decimals of the example.
    const double rows[3][3] = {{0.996802, -0.079915, 0}, {0.079915, 0.996802, 0}, {0.000085, 0.003198, 1}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            QVERIFY2(Near(m.m[i][j], rows[i][j], 5e-7), qPrintable(QStringLiteral("m[%1][%2] = %3").arg(i).arg(j).arg(m.m[i][j])));
    // The tolerance of QCOMPARE is relative, so against 0 it allows nothing. This last column of
    // 0, 0, 1 is what carries a point's weight through unchanged.
    QCOMPARE(m.m[0][2], 0.0);
    QCOMPARE(m.m[1][2], 0.0);
    QCOMPARE(m.m[2][2], 1.0);
}

void PlaneTransformsTest::zeroTurnsAreExactIdentities()
{
    TMatrix3 m;
    TDraw2D::RotationMatrix(0, m);
    QVERIFY(IsIdentity(m));
    // The shift to the centre and back has to cancel without a remainder, even for 3.7 and -2.1,
    // which no double holds exactly.
    TDraw2D::RotationAbout(THomPoint{3.7, -2.1, 1}, 0, m);
    QVERIFY(IsIdentity(m));
    TDraw2D::RollingMatrix(THomPoint{3.7, 1, 1}, 1, 0, m);
    QVERIFY(IsIdentity(m));
    const THomPoint p{1.25, -7.5, 1};
    THomPoint q;
    TDraw2D::TransformPoint(p, m, q);
    // With an exact identity the point must come back with its bits unchanged, so a step of
    // nothing cannot make it drift.
    QVERIFY(std::memcmp(&p, &q, sizeof p) == 0);
}

void PlaneTransformsTest::quarterTurnIsNotExact()
{
    TMatrix3 m;
    TDraw2D::RotationMatrix(kQuarterTurn, m);
    QCOMPARE(m.m[1][0], -m.m[0][1]);
    QCOMPARE(m.m[1][1], m.m[0][0]);
    THomPoint q;
    // The image is near (0, 1): a positive angle turns counter-clockwise here, the opposite of
    // rolling with a positive step and radius.
    TDraw2D::TransformPoint(THomPoint{1, 0, 1}, m, q);
    // x is the cosine. The double falls short of a true quarter turn by about 6.12e-17, and the
    // cosine is that remainder; an x of exactly 0 would mean that the angle had been rounded or
    // treated specially.
    QVERIFY(q.x > 6.0e-17 && q.x < 6.2e-17);
    QCOMPARE(q.y, 1.0);
    QCOMPARE(q.w, 1.0);
}

void PlaneTransformsTest::rotationAboutKeepsItsCentre_data()
{
    QTest::addColumn<THomPoint>("centre");
    QTest::addColumn<double>("angle");
    QTest::newRow("quarter turn about the wheel's centre") << THomPoint{0, 1, 1} << kQuarterTurn;
    // 100 radians are almost 16 whole turns, and the far centre makes the rounding of the shifts
    // larger.
    QTest::newRow("large angle, far centre") << THomPoint{1234.5, -987.25, 1} << 100.0;
    QTest::newRow("negative angle") << THomPoint{-3, 4, 1} << -2.5;
}

void PlaneTransformsTest::rotationAboutKeepsItsCentre()
{
    QFETCH(THomPoint, centre);
    QFETCH(double, angle);
    TMatrix3 m;
    TDraw2D::RotationAbout(centre, angle, m);
    THomPoint q;
    TDraw2D::TransformPoint(centre, m, q);
    // The bits are the model's, with its rounding; that they need not be the centre's own is why
    // the next check has a tolerance.
    QVERIFY2(SameBits(q, Turned(centre, angle, centre)), qPrintable(Text(q)));
    QVERIFY(Near(q, centre, 1e-9)); // up to rounding, as a turn about a point keeps it
}

void PlaneTransformsTest::rollingMovesTheCentreByStep_data()
{
    QTest::addColumn<THomPoint>("centre");
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("step");
    QTest::newRow("forward") << THomPoint{0, 1, 1} << 1.0 << 0.08;
    QTest::newRow("backward") << THomPoint{5, 2, 1} << 2.0 << -0.3;
    QTest::newRow("negative radius") << THomPoint{-2, -1, 1} << -1.0 << 0.1;
}

void PlaneTransformsTest::rollingMovesTheCentreByStep()
{
    QFETCH(THomPoint, centre);
    QFETCH(double, radius);
    QFETCH(double, step);
    TMatrix3 m;
    TDraw2D::RollingMatrix(centre, radius, step, m);
    THomPoint q;
    TDraw2D::TransformPoint(centre, m, q);
    // Held against the recording and not against centre.x + step, since rounding may leave the
    // last bits of that sum different.
    QVERIFY2(SameBits(q, Rolled(centre, radius, step, centre)), qPrintable(Text(q)));
}

void PlaneTransformsTest::rollingDirection_data()
{
    // The rim point level with the centre, on its right, goes down for a clockwise turn.
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("step");
    QTest::addColumn<bool>("clockwise");
    QTest::newRow("positive step and radius: clockwise") << 1.0 << 0.1 << true;
    QTest::newRow("negative step: counter-clockwise") << 1.0 << -0.1 << false;
    // The angle is the step divided by the radius, so one negative sign turns the direction round.
    QTest::newRow("negative radius: counter-clockwise") << -1.0 << 0.1 << false;
}

void PlaneTransformsTest::rollingDirection()
{
    QFETCH(double, radius);
    QFETCH(double, step);
    QFETCH(bool, clockwise);
    TMatrix3 m;
    TDraw2D::RollingMatrix(THomPoint{0, 1, 1}, radius, step, m);
    THomPoint q;
    // For a step of 0.1 the point ends at y = 1 - sin 0.1, about 0.900, and for the opposite turn
    // at about 1.100.
    TDraw2D::TransformPoint(THomPoint{1, 1, 1}, m, q);
    QCOMPARE(q.y < 1, clockwise);
}

void PlaneTransformsTest::weightZeroIsTurnedNotMoved()
{
    TMatrix3 m;
    TDraw2D::TranslationMatrix(THomPoint{5, 7, 1}, m);
    THomPoint q;
    // The shift sits in the last row and is multiplied by the weight: with w = 0 x stays 1 + 0 * 5
    // = 1, and with w = 1, below, it becomes 1 + 5 = 6.
    TDraw2D::TransformPoint(THomPoint{1, 2, 0}, m, q);
    QCOMPARE(q.x, 1.0);
    QCOMPARE(q.y, 2.0);
    QCOMPARE(q.w, 0.0);
    TDraw2D::TransformPoint(THomPoint{1, 2, 1}, m, q);
    QCOMPARE(q.x, 6.0);
    QCOMPARE(q.y, 9.0);
    QCOMPARE(q.w, 1.0);
}

void PlaneTransformsTest::resultsMayAliasInputs()
{
    TMatrix3 a, b;
    TDraw2D::RotationAbout(THomPoint{1, 2, 1}, 0.3, a);
    TDraw2D::RollingMatrix(THomPoint{-1, 0.5, 1}, 0.5, 0.2, b);

    TMatrix3 separate;
    TDraw2D::MatrixProduct(a, b, separate);
    // The result goes over the left factor, over the right one, and over both at once. A product
    // that stored its elements as it went would read some already overwritten ones, and only the
    // separate result would be right.
    TMatrix3 intoA = a, intoB = b, both = a;
    TDraw2D::MatrixProduct(intoA, b, intoA);
    TDraw2D::MatrixProduct(a, intoB, intoB);
    QVERIFY(SameBits(intoA, separate));
    QVERIFY(SameBits(intoB, separate));
    TMatrix3 square;
    TDraw2D::MatrixProduct(a, a, square);
    TDraw2D::MatrixProduct(both, both, both);
    QVERIFY(SameBits(both, square));

    const THomPoint p{3, -4, 1};
    THomPoint q, inPlace = p;
    TDraw2D::TransformPoint(p, separate, q);
    // The same for a point: the new x must not be used in working out the new y.
    TDraw2D::TransformPoint(inPlace, separate, inPlace);
    QVERIFY(std::memcmp(&q, &inPlace, sizeof q) == 0);
}

void PlaneTransformsTest::hugeAnglesHaveNoSineOrCosine()
{
    TMatrix3 m;
    // 2^63 is where the x87 sine and cosine instructions stop giving a result. Both count as 0
    // here, which leaves only the 1 in the corner.
    TDraw2D::RotationMatrix(9223372036854775808.0, m);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            QCOMPARE(m.m[i][j], i == 2 && j == 2 ? 1.0 : 0.0);
    // Beyond -2^63, so the turning part is all zero: the offset of (-8, 11) from the centre
    // vanishes and the shift back puts the point on (2, 3).
    TDraw2D::RotationAbout(THomPoint{2, 3, 1}, -1e19, m);
    THomPoint q;
    TDraw2D::TransformPoint(THomPoint{-8, 11, 1}, m, q);
    QVERIFY2(SameBits(q, Turned(THomPoint{2, 3, 1}, -1e19, THomPoint{-8, 11, 1})), qPrintable(Text(q)));
    QCOMPARE(q.x, 2.0);
    QCOMPARE(q.y, 3.0);
}

void PlaneTransformsTest::rollingMatrixTraps_data()
{
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("step");
    QTest::addColumn<QString>("trap");
    QTest::newRow("zero radius, a step: division by zero") << 0.0 << 0.08 << "Floating point division by zero";
    QTest::newRow("zero radius, no step: invalid") << 0.0 << 0.0 << "Invalid floating point operation";
    // The quotient fits the extended format, not a double.
    QTest::newRow("an angle beyond double: overflow") << 1e-300 << 1e300 << "Floating point overflow";
}

void PlaneTransformsTest::rollingMatrixTraps()
{
    QFETCH(double, radius);
    QFETCH(double, step);
    QFETCH(QString, trap);
    // Filled with a value that no result here would have, so that the comparison at the end shows
    // whether a trap left the caller's matrix untouched.
    TMatrix3 m{{{9, 9, 9}, {9, 9, 9}, {9, 9, 9}}};
    const TMatrix3 before = m;
    try {
        TDraw2D::RollingMatrix(THomPoint{0, 1, 1}, radius, step, m);
        // Reached only if the call returned normally; QFAIL then leaves the test at once.
        QFAIL("no trap");
    } catch (const FloatingPointTrap& t) {
        QCOMPARE(QString::fromLatin1(t.what()), trap);
    }
    QVERIFY(SameBits(m, before));
}

void PlaneTransformsTest::overflowingProductTraps()
{
    const TMatrix3 big{{{1e200, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    TMatrix3 c;
    // The first element is 1e200 * 1e200 = 1e400, above the largest double, about 1.8e308, though
    // the extended format could hold it.
    QVERIFY_THROWS_EXCEPTION(FloatOverflow, TDraw2D::MatrixProduct(big, big, c));
}

// These tests open no window, so they run without a GUI application.
QTEST_GUILESS_MAIN(PlaneTransformsTest)
#include "tst_plane_transforms.moc"
