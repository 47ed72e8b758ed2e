// SPDX-License-Identifier: MIT
// The results of the model of the drawing rules recorded in ModelRecordings.h, which the
// tests that also run without MPFR hold the program against, are still what the model
// computes: a change in the model or in a recording shows here. Every difference is shown,
// with the model's value as a hex float to record.

#include <QtTest>

#include "ModelDemonstration.h"
#include "ModelFields.h"
#include "ModelRecordings.h"
#include "ModelTransforms.h"
#include "ModelWorldWindow.h"

namespace {

// Whether the recorded value has the model's bits; says where it does not.
bool Same(double recordedValue, double model, const QString& what)
{
    // Bits rather than ==, so that 0.0 and -0.0 count as different and a NaN with the same bits
    // counts as equal.
    if (std::memcmp(&recordedValue, &model, sizeof model) == 0)
        return true;
    char text[96]; // Qt's formatting has no hex floats
    // %a writes a double exactly, so the printed value can go into the recording as it stands. The
    // longest, such as -0x1.fffffffffffffp+1023, takes 24 characters; two of them and the words
    // make 69, which fits the buffer.
    std::snprintf(text, sizeof text, "recorded %a, the model %a", recordedValue, model);
    qWarning("%s: %s", qPrintable(what), text);
    return false;
}

bool Same(const recorded::Point& recordedValue, const picture_model::Point& model, const QString& what)
{
    // Each coordinate, so that each difference shows.
    const bool x = Same(recordedValue.x, model.x, what + " x");
    // Held in named results first: chaining the three calls with && would stop at the first
    // difference and leave the others unreported.
    const bool y = Same(recordedValue.y, model.y, what + " y");
    const bool w = Same(recordedValue.w, model.w, what + " w");
    return x && y && w;
}

// Turns the recorded inputs of a row into the model's own point type, coordinate by coordinate.
picture_model::Point ModelOf(const recorded::Point& p) { return {p.x, p.y, p.w}; }

} // namespace

// Each slot computes the values of one recorded table, or of one recorded run or matrix, afresh
// from the model and compares them bit for bit. The slots share no state, so one can be run alone.
class ModelRecordingsTest : public QObject {
    Q_OBJECT
private slots:
    void fieldReadings();
    void topEdges();
    void rolls();
    void nestedRun();
    void rolledPoints();
    void exampleRollingMatrix();
    void turnedPoints();
    void windows();
};

void ModelRecordingsTest::fieldReadings()
{
    // &= on a bool still evaluates its right side once the result is false, so each differing row
    // gets its warning; the slot fails once, after the loop.
    bool same = true;
    for (const recorded::FieldReading& r : recorded::kFieldReadings)
        same &= Same(r.value, picture_model::ReadField(r.text), QStringLiteral("field %1").arg(QLatin1String(r.text)));
    QVERIFY(same);
}

void ModelRecordingsTest::topEdges()
{
    bool same = true;
    // 792 by 273 is the client size that the pictures' default rows use too. The starting edges
    // -1, 9 and -0.5 give -0.5 + 10 * 273 / 792 = 2.9469..., shown as 2.95.
    for (const recorded::TopEdge& e : recorded::kTopEdges)
        same &= Same(e.top, picture_model::TopEdge(e.in.left, e.in.right, e.in.bottom, 792, 273),
                     QStringLiteral("top edge of %1, %2, %3").arg(e.in.left).arg(e.in.right).arg(e.in.bottom));
    QVERIFY(same);
}

void ModelRecordingsTest::rolls()
{
    bool same = true;
    for (const recorded::Roll& roll : recorded::kRolls) {
        // A wheel of radius 1 with its centre one above the line, and the rim point level with the
        // centre on its right.
        picture_model::Point centre{0, 1, 1}, rim{1, 1, 1};
        for (int k = 0; k < roll.in.steps; ++k) {
            // The matrix depends on where the centre is now, so it is built anew for each step,
            // before the centre moves, and then carries both points. The roundings of the steps
            // add up, which is why a row records the state after a whole number of steps and not
            // one step's image.
            const picture_model::Matrix m = picture_model::RollingMatrix(centre, 1, 0.08);
            centre = TransformPoint(centre, m);
            rim = TransformPoint(rim, m);
        }
        same &= Same(roll.centre, centre, QStringLiteral("centre after %1 steps").arg(roll.in.steps));
        same &= Same(roll.rim, rim, QStringLiteral("rim point after %1 steps").arg(roll.in.steps));
    }
    QVERIFY(same);
}

void ModelRecordingsTest::nestedRun()
{
    picture_model::Demonstration model;
    // The callback is called in the waits of the outer run. At the recorded step it starts a
    // second run on the same model, which ends before the outer one goes on; the inner Start gets
    // no callback, so the nesting stops there.
    model.Start([&model](int step) {
        if (step == recorded::kNestedAtWait)
            model.Start();
    });
    // A trap would mean that a run was cut short, and the centre would then say nothing about the
    // nesting.
    QVERIFY(model.traps.empty());
    QVERIFY(Same(recorded::kNestedRunCentre, model.centre, "centre after the nested run"));
}

void ModelRecordingsTest::rolledPoints()
{
    bool same = true;
    for (const recorded::RolledPoint& p : recorded::kRolledPoints) {
        const recorded::Rolling& in = p.in;
        const picture_model::Matrix m = picture_model::RollingMatrix(ModelOf(in.centre), in.radius, in.step);
        same &= Same(p.image, TransformPoint(ModelOf(in.point), m),
                     QStringLiteral("(%1, %2) rolled about (%3, %4), radius %5, Step %6")
                         .arg(in.point.x).arg(in.point.y).arg(in.centre.x).arg(in.centre.y).arg(in.radius).arg(in.step));
    }
    QVERIFY(same);
}

void ModelRecordingsTest::exampleRollingMatrix()
{
    // The same wheel and step as in the first step of rolls(), here element by element, so that a
    // difference shows in the matrix itself and not only in a moved point.
    const picture_model::Matrix m = picture_model::RollingMatrix({0, 1, 1}, 1, 0.08);
    bool same = true;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            same &= Same(recorded::kExampleRollingMatrix[i][j], m.m[i][j], QStringLiteral("m[%1][%2]").arg(i).arg(j));
    QVERIFY(same);
}

void ModelRecordingsTest::turnedPoints()
{
    bool same = true;
    for (const recorded::TurnedPoint& p : recorded::kTurnedPoints) {
        const recorded::Turn& in = p.in;
        // Applied to the recorded input, which is also what the program's tests look a row up by.
        same &= Same(p.image, TransformPoint(ModelOf(in.point), picture_model::RotationAbout(ModelOf(in.centre), in.angle)),
                     QStringLiteral("(%1, %2) turned by %3 about (%4, %5)")
                         .arg(in.point.x).arg(in.point.y).arg(in.angle).arg(in.centre.x).arg(in.centre.y));
    }
    QVERIFY(same);
}

void ModelRecordingsTest::windows()
{
    bool same = true;
    for (const recorded::Window& w : recorded::kWindows) {
        // A new mapping for each row, so that no scale or offset is left from the window before.
        picture_model::Mapping mapping;
        picture_model::SetWindow(mapping, w.x1, w.x2, w.y1, w.y2, 792, 273);
        const QString name = QString::fromUtf8(w.name);
        same &= Same(w.scaleX, mapping.scaleX, name + ": scale x");
        same &= Same(w.scaleY, mapping.scaleY, name + ": scale y");
        same &= Same(w.offsetX, mapping.offsetX, name + ": offset x");
        same &= Same(w.offsetY, mapping.offsetY, name + ": offset y");
        // The screen coordinates are held through one hash instead of one by one: a mismatch says
        // that some coordinate of the sweep changed, not which. The scales and offsets above
        // narrow it down.
        const QByteArray sweep = recorded::SweepHash(
            w, [&mapping](double x) { return picture_model::XScreen(mapping, x); },
            [&mapping](double y) { return picture_model::YScreen(mapping, y); });
        if (sweep != w.sweep) {
            qWarning("%s: sweep recorded %s, the model %s", w.name, w.sweep, sweep.constData());
            same = false;
        }
    }
    QVERIFY(same);
}

QTEST_MAIN(ModelRecordingsTest)
#include "tst_model_recordings.moc"
