// SPDX-License-Identifier: MIT
// The program's pictures and top edge against the model worked out from the drawing rules
// (tests/model), byte for byte: after Setting, after whole runs, after a run nested in a
// run, in near and far windows, with unusual radii and drawing windows of other client
// sizes. The model's pictures are also held against golden hashes committed beside it, so
// that a change in either the model or the program shows.

#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "DemonstrationState.h"
#include "HexText.h"
#include "ModelArithmetic.h"
#include "ModelDemonstration.h"
#include "PanelFixture.h"

namespace {

// In the model, a run with another Start in the wait of this step; in the program, the
// click comes after one tick fewer.
constexpr int kNestedAtWait = 11;

// The model's picture as an image of the surface's format.
QImage ImageOf(const picture_model::Surface& s)
{
    // QImage pads each scan line to a multiple of four bytes, so rows are copied one at a time: a
    // row 5 pixels wide holds 15 bytes but takes 16. One memcpy of the whole picture would shift
    // the rows at such widths.
    QImage image(s.Width(), s.Height(), QImage::Format_BGR888);
    for (int y = 0; y < s.Height(); ++y)
        std::memcpy(image.scanLine(y), s.Row(y), 3 * std::size_t(s.Width()));
    return image;
}

// Takes an image of three bytes per pixel and hashes only the 3 * width bytes of each row. The
// padding after them has no set value and would make equal pictures hash differently.
QByteArray Hash(const QImage& image)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), 3 * image.width()));
    return hash.result().toHex();
}

// "hash  row name" per line.
QHash<QString, QByteArray> GoldenHashes()
{
    // GOLDEN_DIR has to be a string literal, since it is joined to the file name at compile time.
    // An unreadable file ends the whole program rather than failing row after row.
    QFile file(QStringLiteral(GOLDEN_DIR "/pictures.sha256"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    QHash<QString, QByteArray> hashes;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        // Cut by position, because row names contain spaces and commas: 64 hex digits of SHA-256,
        // two separating characters, then the name from 66 on. If a name occurs twice, the later
        // line counts.
        hashes.insert(QString::fromUtf8(line.mid(66)), line.left(64));
    }
    return hashes;
}

// Scans row by row, so the first difference is the leftmost one in the topmost row that differs.
// The bounds come from got, so expected must be at least as large.
QString FirstDifference(const QImage& got, const QImage& expected)
{
    int count = 0;
    QString first;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if (got.pixel(x, y) != expected.pixel(x, y)) {
                if (count++ == 0)
                    first = QStringLiteral("(%1, %2): %3, the model %4").arg(x).arg(y).arg(got.pixelColor(x, y).name(), expected.pixelColor(x, y).name());
            }
    return QStringLiteral("%1 pixels differ, first at %2").arg(count).arg(first);
}

void SameBits(double got, double expected, const char* what)
{
    QVERIFY2(std::memcmp(&got, &expected, sizeof got) == 0,
             qPrintable(QStringLiteral("%1: %2, the model %3").arg(what, QString::fromStdString(Hex(got)),
                                                                  QString::fromStdString(Hex(expected)))));
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    void programDrawsTheModelsPicture_data();
    void programDrawsTheModelsPicture();
    void goldenPicturesInFull_data();
    void goldenPicturesInFull();
};

// Each row's name is also its key in the golden hash file, so a row added or renamed here needs
// its line there too.
void PicturesTest::programDrawsTheModelsPicture_data()
{
    QTest::addColumn<QStringList>("fields"); // left, right, bottom, radius
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QString>("action"); // setting, run, setting then run, nested run
    const QStringList defaults{"-1", "9", "-0.5", "1"};
    const QSize surface(792, 273);
    QTest::newRow("defaults, Setting") << defaults << surface << "setting";
    QTest::newRow("defaults, a first run") << defaults << surface << "run";
    QTest::newRow("defaults, Setting then a run") << defaults << surface << "setting then run";
    QTest::newRow("defaults, a run nested in a run") << defaults << surface << "nested run";
    // Doubles near 6.4e12 lie 2^-10, about 0.001, apart, while a window 10 wide over 792 pixels
    // has about 0.0126 to the pixel: some 13 doubles for each.
    const QStringList far{"6.4e12", "6400000000010", "-0.5", "1"};
    QTest::newRow("far window 6.4e12, Setting") << far << surface << "setting";
    QTest::newRow("far window 6.4e12, a run") << far << surface << "run";
    // Near 9.3e13 the spacing is 2^-6, about 0.0156, which is more than a pixel's 0.0126, so
    // neighbouring pixels can fall on the same double.
    const QStringList farther{"9.3e13", "93000000000010", "-0.5", "1"};
    QTest::newRow("far window 9.3e13, Setting") << farther << surface << "setting";
    QTest::newRow("far window 9.3e13, a run") << farther << surface << "run";
    const QStringList between{"92999999999997.5", "93000000000007.25", "-3", "2.5"};
    QTest::newRow("far window 9.3e13 off the grid, a run") << between << surface << "run";
    // At 79.2 pixels to the unit, a radius of 1e7 is 7.92e8 pixels, which fits a 32-bit int; the
    // 1e8 below is 7.92e9, which does not.
    QTest::newRow("huge radius, Setting") << QStringList{"-1", "9", "-0.5", "1e7"} << surface << "setting";
    QTest::newRow("huge radius, a run") << QStringList{"-1", "9", "-0.5", "1e7"} << surface << "run";
    QTest::newRow("radius beyond the pixels, a run") << QStringList{"-1", "9", "-0.5", "1e8"} << surface << "run";
    QTest::newRow("negative radius, Setting") << QStringList{"-1", "9", "-0.5", "-1"} << surface << "setting";
    QTest::newRow("negative radius, a run") << QStringList{"-1", "9", "-0.5", "-1"} << surface << "run";
    QTest::newRow("radius above half the width, a run") << QStringList{"-1", "9", "-0.5", "6"} << surface << "run";
    QTest::newRow("radius 0, a run") << QStringList{"-1", "9", "-0.5", "0"} << surface << "run";
    QTest::newRow("client wider, Setting") << defaults << QSize(1000, 273) << "setting";
    QTest::newRow("client wider, a run") << defaults << QSize(1000, 273) << "run";
    QTest::newRow("client narrower and taller, Setting") << defaults << QSize(600, 300) << "setting";
    QTest::newRow("client narrower and taller, a run") << defaults << QSize(600, 300) << "run";
    QTest::newRow("mirrored window, a run") << QStringList{"9", "-1", "-0.5", "1"} << surface << "run";
    QTest::newRow("equal edges, Setting") << QStringList{"2", "2", "1.25", "1"} << surface << "setting";
}

void PicturesTest::programDrawsTheModelsPicture()
{
    QFETCH(QStringList, fields);
    QFETCH(QSize, client);
    QFETCH(QString, action);

    picture_model::Demonstration model(client.width(), client.height());
    // The model's order is left, right, bottom, top, radius, so the row's fourth text goes fifth.
    // Rows give no top edge; the model starts from 2.95.
    model.fields = {fields[0].toStdString(), fields[1].toStdString(), fields[2].toStdString(), "2.95", fields[3].toStdString()};
    model.LeaveEdgeField();
    // Kept before any Setting or run, because the program's top edge is likewise compared before
    // its buttons are clicked.
    const double topEdge = model.Y2;
    if (action == "setting" || action == "setting then run")
        model.Setting();
    // Tested before the ending, since "nested run" ends with "run" too. "setting then run" passes
    // both the test above and the one below.
    if (action == "nested run")
        model.Start([&model](int step) {
            // The inner Start gets no callback, so the nesting stops at one level.
            if (step == kNestedAtWait)
                model.Start();
        });
    else if (action.endsWith("run"))
        model.Start();
    const QImage expected = ImageOf(model.Picture());
    // Read once, for the first row. A row name missing from the file yields an empty value, which
    // equals no hash, so that row fails before the program is touched.
    static const QHash<QString, QByteArray> golden = GoldenHashes();
    QCOMPARE(Hash(expected), golden.value(QString::fromUtf8(QTest::currentDataTag())));

    PanelFixture fixture;
    TControl_Panel* panel = Control_Panel;
    // The size is set before the fields are entered, as the model had its size before
    // LeaveEdgeField.
    Draw2D->resize(client);
    PanelFixture::EnterFields(fields);
    QCOMPARE(panel->EditY2->text(), QString::fromStdString(model.fields.top));
    SameBits(Draw2D->Y2, topEdge, "top edge");
    if (action == "setting" || action == "setting then run")
        QTest::mouseClick(panel->Button2, Qt::LeftButton);
    if (action == "nested run")
        PanelFixture::StartWithClickAfterTicks(panel->Start_Button, kNestedAtWait - 1);
    else if (action.endsWith("run"))
        PanelFixture::WithInstantTicks([panel] { QTest::mouseClick(panel->Start_Button, Qt::LeftButton); });

    QStringList traps;
    for (const std::string& trap : model.traps)
        traps << QString::fromStdString(trap) + '.';
    QStringList boxes;
    // Keeps everything after the first bar, including any later bars. Comparing whole lists also
    // checks the number and order of the boxes, and that none appeared where the model has no
    // trap.
    for (const QString& box : fixture.errorBoxes)
        boxes << box.section('|', 1);
    QCOMPARE(boxes, traps);
    const QImage& got = PanelFixture::Surface();
    QVERIFY2(got == expected, qPrintable(FirstDifference(got, expected)));
    SameBits(Center.x, model.centre.x, "centre x");
    SameBits(Center.y, model.centre.y, "centre y");
    SameBits(Draw2D->RimPoint.x, model.rimPoint.x, "rim point x");
    SameBits(Draw2D->RimPoint.y, model.rimPoint.y, "rim point y");
}

void PicturesTest::goldenPicturesInFull_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("setting") << "setting";
    QTest::newRow("run") << "run";
}

void PicturesTest::goldenPicturesInFull()
{
    // The defaults, kept whole, so that a change shows where it lies.
    QFETCH(QString, action);
    picture_model::Demonstration model;
    if (action == "setting")
        model.Setting();
    else
        model.Start();
    // Converted because images are compared in one format, and a PNG need not load as BGR888.
    const QImage golden = QImage(QStringLiteral(GOLDEN_DIR "/defaults-%1.png").arg(action)).convertToFormat(QImage::Format_BGR888);
    const QImage picture = ImageOf(model.Picture());
    // The model's picture takes the place of got here, so in the failure text the colour after
    // "the model" is the golden file's.
    QVERIFY2(picture == golden, qPrintable(FirstDifference(picture, golden)));
}

QTEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
