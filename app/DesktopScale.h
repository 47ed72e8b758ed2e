// SPDX-License-Identifier: MIT
#pragma once

// Every place and size of the program is in logical pixels, and the desktop's scale factor
// multiplies them all alike: windows, components, text and the surface. The factor is kept
// whole, so that each pixel of the surface is shown as one exact k x k block.

#include <QByteArray>

// The largest factor the program uses. No desktop offers more than 5 (500 %); at 8 the
// drawing window already has 6336 x 2184 pixels, 55 MB of backing store, where a factor of
// 100 would ask for 8.6 GB and for windows wider than X allows (32,767 pixels).
constexpr int kLargestScaleFactor = 8;

// Before the application object exists: Qt's factor from the screen's resolution is rounded
// to the nearest whole number (150 % gives 2, 125 % gives 1), and so are the factors that the
// user set in QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS, whatever
// QT_SCALE_FACTOR_ROUNDING_POLICY says. Qt moves the part of the screen's resolution that the
// rounding leaves out into the logical resolution (72 dots per inch at 150 %), which would
// shrink the style's spacings against the factor; the style is therefore told to measure at
// 96 dots per inch. The factors set by the user stay within kLargestScaleFactor, their
// product included.
void UseWholeScaleFactors();

// Once the application object exists: on X the screen's resolution can ask for any factor
// (Xft.dpi 9999 gives 104). Where a screen's factor is above kLargestScaleFactor, every
// screen's factor, lowered to at most that, is set in QT_SCREEN_SCALE_FACTORS, and the
// result is true: the application object must then be made again, since Qt reads the factors
// only while it makes one. A Wayland compositor scales by a factor of its own, which only
// it can lower; there the result is false.
bool LowerScreenFactorsToTheLargest();

// Once the application object exists: for the same reason text measured in points, such as
// the error box's, would not follow the factor as the panel's text, measured in pixels, does.
// The default text is therefore given in pixels, as at 96 dots per inch, and in the panel's
// family, so that the error box matches the panel and one font is loaded, not two.
void KeepTextAtTheScaleFactor();

// "1.5" gives "2"; "HDMI-1=1.25;DP-1=1.5" gives "HDMI-1=1;DP-1=2"; no factor is below 1 or
// above `largest`. Text that is not a number stays as it is, and Qt ignores it; "nan", "inf"
// and "-inf", which Qt would read as numbers and hang on, become empty text, which it
// ignores alike.
QByteArray RoundedScaleFactors(const QByteArray& factors, int largest = kLargestScaleFactor);
