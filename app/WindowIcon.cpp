// SPDX-License-Identifier: MIT
#include "WindowIcon.h"

#include <QImage>
#include <QList>
#include <QPixmap>

namespace {

constexpr int kSide = 32;

// One character per pixel, row by row. Read as a byte, each character is the pixel's index in
// the colour table, so the picture becomes an image without being parsed: '.' transparent,
// 'w' white, 'b' dark blue, 'r' red.
constexpr char kPicture[] =
    "................................"
    "................................"
    "..............bbbb.............."
    "...........bbbbbbbbbb..........."
    ".........bbbwwwwwwwwbbb........."
    "........bbwwwwwwwwwwbbbb........"
    ".......bwwwwwwwwwwwwbwwwb......."
    "......bwwwwwwwwwwwwbbwwwwb......"
    ".....bbwwwwwwwwwwwwbwwwwwbb....."
    ".....bbwwwwwwwwwwwbbwwwwwwb....."
    "....bbbbbwwwwwwwwwbwwwwwwwbb...."
    "....bwwwbbbwwwwwwbbwwwwwwwwb...."
    "....bwwwwwbbbwwwwbwwwwwwwwwb...."
    "...bbwwwwwwwbbbwbbwwwwwwwwwbb..."
    "...bbwwwwwwwwwbbbwwwwwwwwwwbb..."
    "...bbwwwwwwwwwwbbbwwwwwwwwwbb..."
    "...bbwwwwwwwwwbbwbbbwwwwwwwbb..."
    "....bwwwwwwwwwbwwwwbbbwwwwwb...."
    "....bwwwwwwwwbbwwwwwwbbbwwwb...."
    "....bbwwwwwwwbwwwwwwwwwbbbbb...."
    ".....bwwwwwwbbwwwwwwwwwwwbb....."
    ".....bbwwwwwbwwwwwwwwwwwwbb....."
    "......bwwwwbbwwwwwwwwwwwwb......"
    ".......bwwwbwwwwwwwwwwwwb......."
    "........bbbbwwwwwwwwwwbb........"
    ".........bbbwwwwwwwwbbb........."
    "...........bbbbbbbbbb..........."
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr"
    "................................"
    "................................"
    "................................"
    "................................";
static_assert(sizeof kPicture == kSide * kSide + 1, "32 rows of 32 pixels");

} // namespace

QIcon WindowIcon()
{
    QList<QRgb> colours(128, qRgba(0, 0, 0, 0));
    colours['w'] = qRgb(0xFF, 0xFF, 0xFF);
    colours['b'] = qRgb(0x00, 0x00, 0xA0);
    colours['r'] = qRgb(0xFF, 0x00, 0x00);
    QImage picture(reinterpret_cast<const uchar*>(kPicture), kSide, kSide, kSide, QImage::Format_Indexed8);
    picture.setColorTable(colours);
    return QIcon(QPixmap::fromImage(picture));
}
