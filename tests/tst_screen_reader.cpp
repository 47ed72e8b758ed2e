// SPDX-License-Identifier: MIT
// What a screen reader hears of the panel and the picture: the drawing described in figures
// that the model of the drawing rules (tests/model) gives; the speed's meaning; the labels
// tied to their controls; the top edge in the description of the fields it follows from.
// That the changes are announced is heard over AT-SPI, in the end-to-end suite: Qt tells
// an update handler nothing on its offscreen platform.

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>
#include <cmath>

#include "DemonstrationState.h"
#include "ImageControl.h"
#include "ModelDemonstration.h"
#include "ModelFields.h"
#include "PanelFixture.h"

namespace {

QString Two(long double value)
{
    return QString::fromStdString(picture_model::TwoDecimals(double(value)));
}

constexpr long double kPi = 3.141592653589793238462643383279502884L;

// The description the model's state gives, in the words the program uses.
QString ExpectedDescription(const picture_model::Demonstration& model, const QString& action)
{
    if (action == "none" || action == "failed setting")
        return QStringLiteral("Nothing is drawn yet.");
    const QString lineAndWheel =
        QStringLiteral("A red base line along y = 0 from x = %1 to x = %2, and a wheel of radius %3 %4 with its "
                       "centre at x = %5, y = %6")
            .arg(Two(model.X1), Two(model.X2), Two(model.radius),
                 action == "setting" ? "standing at its left end" : "that rolled along it and stopped",
                 Two(model.centre.x), Two(model.centre.y));
    const picture_model::Point& c = model.centre;
    if (action == "setting") {
        const long double direction =
            std::atan2((long double)model.rimPoint.y - c.y, (long double)model.rimPoint.x - c.x) * 180 / kPi;
        return lineAndWheel + QStringLiteral("; its marked diameter is turned %1 degrees.").arg(Two(direction));
    }
    // The arc rolled off equals the way the centre has come from the left edge.
    const long double way = (long double)c.x - ((long double)model.X1 + model.radius);
    return lineAndWheel + QStringLiteral("; it turned %1 degrees clockwise on the way.").arg(Two(way / model.radius * 180 / kPi));
}

QObject* LabelOf(QWidget* control)
{
    const auto labels = QAccessible::queryAccessibleInterface(control)->relations(QAccessible::Label);
    return labels.isEmpty() ? nullptr : labels.first().first->object();
}

} // namespace

class ScreenReaderTest : public QObject {
    Q_OBJECT
private slots:
    void drawingDescribed_data();
    void drawingDescribed();
    void speedAndLabels();
    void topEdgeInTheEdgesDescriptions_data();
    void topEdgeInTheEdgesDescriptions();
};

void ScreenReaderTest::drawingDescribed_data()
{
    QTest::addColumn<QStringList>("fields"); // left, right, bottom, radius
    QTest::addColumn<QString>("action");     // none, setting, run, failed setting
    const QStringList defaults{"-1", "9", "-0.5", "1"};
    QTest::newRow("nothing yet") << defaults << "none";
    QTest::newRow("defaults, Setting") << defaults << "setting";
    QTest::newRow("defaults, a run") << defaults << "run";
    QTest::newRow("negative radius, Setting") << QStringList{"-1", "9", "-0.5", "-1"} << "setting";
    QTest::newRow("radius above half the width, a run") << QStringList{"-1", "9", "-0.5", "6"} << "run";
    QTest::newRow("odd radius, a run") << QStringList{"-1", "9", "-0.5", "0.37"} << "run";
    QTest::newRow("far window, a run") << QStringList{"6.4e12", "6400000000010", "-0.5", "1"} << "run";
    // A Setting whose radius overflows blanks the surface before its error box.
    QTest::newRow("a radius past the double range, Setting") << QStringList{"-1", "9", "-0.5", "1e400"} << "failed setting";
}

void ScreenReaderTest::drawingDescribed()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, action);

    picture_model::Demonstration model;
    model.fields = {fields[0].toStdString(), fields[1].toStdString(), fields[2].toStdString(), "2.95",
                    fields[3].toStdString()};
    model.LeaveEdgeField();
    if (action == "setting")
        model.Setting();
    else if (action == "run")
        model.Start();
    QVERIFY(model.traps.empty());

    PanelFixture fixture;
    TControl_Panel* panel = Control_Panel;
    PanelFixture::EnterFields(fields);

    if (action == "setting")
        QTest::mouseClick(panel->Button2, Qt::LeftButton);
    else if (action == "run")
        PanelFixture::WithInstantTicks([panel] { QTest::mouseClick(panel->Start_Button, Qt::LeftButton); });
    else if (action == "failed setting") {
        panel->EditR->setText("1"); // a run first, then the radius mistyped
        PanelFixture::WithInstantTicks([panel] { QTest::mouseClick(panel->Start_Button, Qt::LeftButton); });
        panel->EditR->setText(fields[3]);
        QTest::mouseClick(panel->Button2, Qt::LeftButton);
        QCOMPARE(fixture.errorBoxes.size(), 1);
        fixture.errorBoxes.clear();
    }
    QVERIFY(fixture.errorBoxes.isEmpty());

    const QString expected = ExpectedDescription(model, action);
    QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(Draw2D->Image1);
    QCOMPARE(surface->role(), QAccessible::Graphic);
    QCOMPARE(surface->text(QAccessible::Name), QStringLiteral("Drawing surface"));
    QCOMPARE(surface->text(QAccessible::Description), expected);
    QCOMPARE(QAccessible::queryAccessibleInterface(Draw2D)->text(QAccessible::Description), expected);
}

void ScreenReaderTest::speedAndLabels()
{
    PanelFixture fixture;
    TControl_Panel* p = Control_Panel;
    QCOMPARE(QAccessible::queryAccessibleInterface(p->TrackBar1)->text(QAccessible::Description),
             QStringLiteral("1 is the fastest (max), 10 the slowest (min)"));
    QCOMPARE(LabelOf(p->EditR), p->StaticText1);
    QCOMPARE(LabelOf(p->TrackBar1), p->StaticText3);
    // A screen reader says a tied label in place of the name: "x" alone would say less.
    for (QWidget* edge : {p->EditX1, p->EditX2, p->EditY1, p->EditY2})
        QCOMPARE(LabelOf(edge), nullptr);
    QCOMPARE(p->StaticText1->text(), QStringLiteral("Circle Radius"));
    QCOMPARE(p->StaticText3->text(), QStringLiteral("Speed"));
}

void ScreenReaderTest::topEdgeInTheEdgesDescriptions_data()
{
    QTest::addColumn<QStringList>("fields"); // left, right, bottom
    QTest::newRow("a window of its own") << QStringList{"0", "5", "1"};
    QTest::newRow("far window") << QStringList{"6.4e12", "6400000000010", "-0.5"};
    QTest::newRow("a wide window") << QStringList{"-1", "1e30", "0"};
}

void ScreenReaderTest::topEdgeInTheEdgesDescriptions()
{
    QFETCH(QStringList, fields);
    picture_model::Demonstration model;
    model.fields.left = fields[0].toStdString();
    model.fields.right = fields[1].toStdString();
    model.fields.bottom = fields[2].toStdString();
    model.LeaveEdgeField();
    const QString expected = QStringLiteral("y top edge, computed from the left, right and bottom edges: %1")
                                 .arg(QString::fromStdString(model.fields.top));

    PanelFixture fixture;
    TControl_Panel* p = Control_Panel;
    p->EditX1->setText(fields[0]);
    p->EditX2->setText(fields[1]);
    p->EditY1->setText(fields[2]);
    p->EditY1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(p->EditY1, Qt::Key_Tab);
    QCOMPARE(p->EditY2->text(), QString::fromStdString(model.fields.top));
    for (QWidget* edge : {p->EditX1, p->EditX2, p->EditY1})
        QCOMPARE(QAccessible::queryAccessibleInterface(edge)->text(QAccessible::Description), expected);
}

QTEST_MAIN(ScreenReaderTest)
#include "tst_screen_reader.moc"
