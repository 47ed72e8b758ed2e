// SPDX-License-Identifier: MIT
// The panel's handlers that belong to the program's start and end.

#include "ControlPanel.h"
#include "DrawingDescription.h"
#include "Graph2d_2005.h"
#include "ProgramEnd.h"

namespace {

// The drawing window after start-up: its frame's top-left corner and its client area,
// which equals the 792 x 273 surface on every desktop.
constexpr int kDrawLeft = 3, kDrawTop = 220;
constexpr int kSurfaceWidth = 792, kSurfaceHeight = 273;

} // namespace

// Runs once, while the panel is being created: the drawing window is created first, so it
// becomes the main window, and the panel becomes a window of its own owned by it.
void TControl_Panel::SetDrawCaption(QObject*)
{
    Draw2D = new TDraw2D();
    setParent(Draw2D, windowFlags() | Qt::Window);
    // Placed before SetImageSize shows it: a window manager places the frame of a window
    // that is not yet shown, but may take a move right after showing for its client area.
    Draw2D->move(kDrawLeft, kDrawTop);
    Draw2D->resize(kSurfaceWidth, kSurfaceHeight);
    Draw2D->SetImageSize(kSurfaceWidth, kSurfaceHeight);
    Draw2D->setWindowTitle(QStringLiteral("Vindrel"));
    DescribeNothingDrawn();
}

void TControl_Panel::Exit(QObject*)
{
    Draw2D->hide();
    EndProgramNow();
}
