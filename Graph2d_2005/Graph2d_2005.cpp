// SPDX-License-Identifier: MIT
#include "Graph2d_2005.h"

#include <QPalette>

#include "ImageControl.h"

// Builds the drawing window, a white widget whose panel holds the image surface; Draw2D stays null
// until the control panel's SetDrawCaption creates the window.
TDraw2D* Draw2D = nullptr;

namespace {

// The window as designed; start-up gives it its title, place and size.
constexpr int kDesignLeft = 263, kDesignTop = 107;
constexpr int kDesignClientWidth = 500, kDesignClientHeight = 500;

} // namespace

TDraw2D::TDraw2D()
{
    setWindowTitle(QStringLiteral("2D - Curves"));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    move(kDesignLeft, kDesignTop);
    resize(kDesignClientWidth, kDesignClientHeight);

    Panel1 = new QWidget(this);
    // No layout is installed here, so Qt does not stretch the panel when start-up resizes the
    // window.
    Panel1->setGeometry(0, 0, 500, 500);
    Image1 = new TImage(Panel1);
    Image1->setGeometry(0, 0, 500, 500);
    Image1->setAccessibleName(QStringLiteral("Drawing surface"));
}
