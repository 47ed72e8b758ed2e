// SPDX-License-Identifier: MIT
#include <QtTest>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "ImageControl.h"
#include "ReservedAddressSpace.h"

namespace {

// A bitmap whose pixels all differ, so that a pixel shown in the wrong place shows.
void FillWithDistinctPixels(QImage& bitmap)
{
    for (int y = 0; y < bitmap.height(); ++y) {
        std::uint8_t* bgr = bitmap.scanLine(y);
        for (int x = 0; x < bitmap.width(); ++x, bgr += 3)
            bgr[0] = std::uint8_t(17 * x + 1), bgr[1] = std::uint8_t(29 * y + 2), bgr[2] = std::uint8_t(x ^ y);
    }
}

// The bitmap pixel that window pixel (x, y) shows at this ratio: the one under its centre.
QRgb ShownAt(const QImage& bitmap, int x, int y, qreal ratio)
{
    const int bitmapX = int(std::floor((x + 0.5) / ratio)), bitmapY = int(std::floor((y + 0.5) / ratio));
    const std::uint8_t* bgr = bitmap.constScanLine(bitmapY) + 3 * bitmapX;
    return qRgb(bgr[2], bgr[1], bgr[0]);
}

// Window pixels that do not show the bitmap pixel under their centre, in `area` of `shown`.
int WrongPixels(const QImage& bitmap, const QImage& shown, const QRect& area, qreal ratio)
{
    int wrong = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            wrong += shown.pixel(x, y) != ShownAt(bitmap, x, y, ratio);
    return wrong;
}

// A whole factor, a compositor's fractional one, and a larger whole one.
void AddRatioRows()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("100 %") << qreal(1);
    QTest::newRow("150 %") << qreal(1.5);
    QTest::newRow("300 %") << qreal(3);
}

} // namespace

// How the image control shows its bitmap: on screens of every scale factor, each bitmap
// pixel as one block of window pixels.
class ImageControlTest : public QObject {
    Q_OBJECT
private slots:
    void everyWindowPixelShowsTheBitmapPixelUnderIt_data();
    void everyWindowPixelShowsTheBitmapPixelUnderIt();
    void onlyTheRepaintedPartIsShown();
    void whiteRowsAmongOthers_data();
    void whiteRowsAmongOthers();
    void rowsBeyondTwoGibibytesOfTheWindow();
    void aSurfaceNeverDrawnOnIsShownWhite_data();
    void aSurfaceNeverDrawnOnIsShownWhite();
    void resizingKeepsTheSharedPart_data();
    void resizingKeepsTheSharedPart();
};

void ImageControlTest::everyWindowPixelShowsTheBitmapPixelUnderIt_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("bitmapSize");
    QTest::newRow("100 %") << qreal(1) << QSize(40, 20);
    // Rows go across four pixels at a time, and the pixels left over one by one.
    QTest::newRow("100 %, rows of no multiple of four pixels") << qreal(1) << QSize(43, 5);
    QTest::newRow("200 %") << qreal(2) << QSize(40, 20);
    QTest::newRow("300 %") << qreal(3) << QSize(40, 20);
    // Qt's own scaling of an image makes uneven blocks from here on, across the surface's
    // 792 columns.
    QTest::newRow("factor 9") << qreal(9) << QSize(792, 3);
    QTest::newRow("factor 70") << qreal(70) << QSize(792, 1);
    QTest::newRow("150 %, a compositor's fractional scale") << qreal(1.5) << QSize(40, 20);
    QTest::newRow("taller than one band") << qreal(3) << QSize(7, 40);
}

void ImageControlTest::everyWindowPixelShowsTheBitmapPixelUnderIt()
{
    QFETCH(qreal, ratio);
    QFETCH(QSize, bitmapSize);
    TImage image(nullptr);
    image.SetBitmapSize(bitmapSize.width(), bitmapSize.height());
    FillWithDistinctPixels(image.Bitmap.Pixels());
    QImage shown((QSizeF(bitmapSize) * ratio).toSize(), QImage::Format_RGB32);
    shown.setDevicePixelRatio(ratio);
    image.render(&shown);
    QCOMPARE(WrongPixels(image.Bitmap.Pixels(), shown, shown.rect(), ratio), 0);
}

void ImageControlTest::onlyTheRepaintedPartIsShown()
{
    constexpr int kRatio = 3;
    constexpr QRgb kUntouched = 0xFF00FF00;
    TImage image(nullptr);
    image.SetBitmapSize(30, 20);
    FillWithDistinctPixels(image.Bitmap.Pixels());
    QImage shown(90, 60, QImage::Format_RGB32);
    shown.setDevicePixelRatio(kRatio);
    shown.fill(kUntouched);
    const QRect part(7, 5, 11, 9);
    image.render(&shown, part.topLeft(), QRegion(part));
    const QRect shownPart(part.topLeft() * kRatio, part.size() * kRatio);
    QCOMPARE(WrongPixels(image.Bitmap.Pixels(), shown, shownPart, kRatio), 0);
    int outside = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            outside += !shownPart.contains(x, y) && shown.pixel(x, y) != kUntouched;
    QCOMPARE(outside, 0);
}

void ImageControlTest::whiteRowsAmongOthers_data()
{
    AddRatioRows();
}

// White rows are filled as a block, a run at a time, between rows turned pixel by pixel; a row
// counts as white only where it is repainted.
void ImageControlTest::whiteRowsAmongOthers()
{
    QFETCH(qreal, ratio);
    constexpr QRgb kUntouched = 0xFF00FF00;
    TImage image(nullptr);
    image.SetBitmapSize(30, 12);
    FillWithDistinctPixels(image.Bitmap.Pixels());
    const auto whiten = [&](int row, int from, int to) {
        std::memset(image.Bitmap.Pixels().scanLine(row) + 3 * from, 0xFF, 3 * std::size_t(to - from));
    };
    for (const int row : {0, 2, 3, 4, 11})
        whiten(row, 0, 30);
    whiten(6, 0, 29); // all but the last pixel
    whiten(7, 1, 30); // all but the first
    whiten(8, 5, 30); // white only where the second part below is repainted
    image.Bitmap.Pixels().scanLine(9)[3 * 29 + 1] = 0xFE; // one byte short of white
    whiten(9, 0, 29);
    // The part starts on whole window pixels at every ratio here.
    for (const QRect& part : {QRect(0, 0, 30, 12), QRect(6, 2, 24, 10)}) {
        QImage shown((QSizeF(30, 12) * ratio).toSize(), QImage::Format_RGB32);
        shown.setDevicePixelRatio(ratio);
        shown.fill(kUntouched);
        image.render(&shown, part.topLeft(), QRegion(part));
        // The window pixels whose centres lie in the part.
        const auto edge = [ratio](int logical) { return int(std::ceil(logical * ratio - 0.5)); };
        const QRect shownPart(QPoint(edge(part.left()), edge(part.top())),
                              QPoint(edge(part.right() + 1) - 1, edge(part.bottom() + 1) - 1));
        QCOMPARE(WrongPixels(image.Bitmap.Pixels(), shown, shownPart, ratio), 0);
    }
}

// A window at a large factor can hold more than 2 GiB of pixels. Here its rows are spread
// 64 MiB apart and the control is shown from row 34 on, past 2 GiB; a write whose place is
// reckoned in 32 bits falls 4 GiB short, into the reserved space before the window.
void ImageControlTest::rowsBeyondTwoGibibytesOfTheWindow()
{
    constexpr qsizetype kRowBytes = qsizetype(64) << 20;
    constexpr int kRows = 40, kTop = 34, kRatio = 2;
    const std::size_t windowBytes = std::size_t(kRowBytes) * kRows;
    ReservedAddressSpace space((std::size_t(4) << 30) + windowBytes);
    uchar* pixels = space.Writable(windowBytes);
    QVERIFY(pixels);
    QImage window(pixels, 24, kRows, kRowBytes, QImage::Format_RGB32);
    window.setDevicePixelRatio(kRatio);
    TImage image(nullptr);
    image.SetBitmapSize(12, 3);
    FillWithDistinctPixels(image.Bitmap.Pixels());
    image.render(&window, QPoint(0, kTop / kRatio));
    const QImage shown = window.copy(0, kTop, 24, 3 * kRatio);
    QCOMPARE(WrongPixels(image.Bitmap.Pixels(), shown, shown.rect(), kRatio), 0);
}

void ImageControlTest::aSurfaceNeverDrawnOnIsShownWhite_data()
{
    AddRatioRows();
}

// Until something is drawn the surface takes no memory for its pixels, and every window pixel
// is painted white all the same.
void ImageControlTest::aSurfaceNeverDrawnOnIsShownWhite()
{
    QFETCH(qreal, ratio);
    TImage image(nullptr);
    image.SetBitmapSize(30, 12);
    QImage shown((QSizeF(30, 12) * ratio).toSize(), QImage::Format_RGB32);
    shown.setDevicePixelRatio(ratio);
    shown.fill(0xFF00FF00);
    image.render(&shown);
    int notWhite = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            notWhite += shown.pixel(x, y) != qRgb(255, 255, 255);
    QCOMPARE(notWhite, 0);
    QVERIFY(!image.Bitmap.Made());
}

void ImageControlTest::resizingKeepsTheSharedPart_data()
{
    QTest::addColumn<bool>("drawnOnFirst");
    QTest::newRow("drawn on") << true;
    QTest::newRow("never drawn on") << false;
}

// A new size keeps the pixels of the top-left part that both sizes share; the rest is white.
void ImageControlTest::resizingKeepsTheSharedPart()
{
    QFETCH(bool, drawnOnFirst);
    TImage image(nullptr);
    image.SetBitmapSize(5, 4);
    QImage before(5, 4, QImage::Format_BGR888);
    before.fill(Qt::white);
    if (drawnOnFirst) {
        FillWithDistinctPixels(image.Bitmap.Pixels());
        before = image.Bitmap.Pixels().copy();
    }
    image.SetBitmapSize(7, 3);
    const QImage& after = image.Bitmap.Pixels();
    QCOMPARE(after.size(), QSize(7, 3));
    int wrong = 0;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            wrong += after.pixel(x, y) != (x < 5 ? before.pixel(x, y) : qRgb(255, 255, 255));
    QCOMPARE(wrong, 0);
}

QTEST_MAIN(ImageControlTest)
#include "tst_image_control.moc"
