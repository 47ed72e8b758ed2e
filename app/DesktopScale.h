// SPDX-License-Identifier: MIT
#pragma once

// Every place and size of the program is in logical pixels, and the desktop's scale factor
// multiplies them all alike: windows, components, text and the surface. The factor is kept
// whole, so that each pixel of the surface is shown as one exact k x k block.

#include <QByteArray>

// Before the application object exists: Qt's factor from the screen's resolution is rounded
// to the nearest whole number (150 % gives 2, 125 % gives 1), and so are the factors that the
// user set in QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS. Qt moves the part of the screen's
// resolution that the rounding leaves out into the logical resolution (72 dots per inch at
// 150 %), which would shrink the style's spacings against the factor; the style is therefore
// told to measure at 96 dots per inch.
void UseWholeScaleFactors();

// Once the application object exists: for the same reason text measured in points, such as
// the error box's, would not follow the factor as the panel's text, measured in pixels, does.
// The default text is therefore given in pixels, as at 96 dots per inch, and in the panel's
// family, so that the error box matches the panel and one font is loaded, not two.
void KeepTextAtTheScaleFactor();

// "1.5" gives "2"; "HDMI-1=1.25;DP-1=1.5" gives "HDMI-1=1;DP-1=2"; no factor is below 1.
QByteArray RoundedScaleFactors(const QByteArray& factors);
