// SPDX-License-Identifier: MIT
#pragma once

// The program's two windows as start-up makes them, on Qt's offscreen platform, with the
// error box replaced by a list of what it would have shown.

#include <QImage>
#include <QStringList>

#include "ControlPanel.h"
#include "GuardedHandler.h"
#include "Graph2d_2005.h"

class PanelFixture {
public:
    PanelFixture();
    ~PanelFixture();

    QStringList errorBoxes; // "caption|text" of every box

    // The surface as the program holds it.
    static QImage& Surface();

    // Types into an edit as a person would: focus, select all, keys.
    static void Type(class QLineEdit* edit, const QString& text);

    // A wheel of radius 0 at the origin, as at start-up, and the left, right and bottom edge
    // and the radius put into their fields; the focus then leaves the left edge, which
    // computes the top edge.
    static void EnterFields(const QStringList& fields);

    // Runs `action` while a fast stand-in for the timer ends each wait at once.
    static void WithInstantTicks(const std::function<void()>& action);

    // Clicks Start, with instant ticks that stand in for the timer; after `ticks` of them
    // a click on `button` is queued instead of the next tick, so that it runs inside the
    // wait the run is in then (the wait of step ticks + 1).
    static void StartWithClickAfterTicks(class QPushButton* button, int ticks);

private:
    FailureReport previousReport;
};
