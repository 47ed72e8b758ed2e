// SPDX-License-Identifier: MIT
#pragma once

// Every event handler of the program runs under Guarded(). A failure inside the handler
// ends the handler (what it changed before stays changed), is reported, and the program
// goes on with the next event. No exception ever crosses a Qt frame.

#include <QString>
#include <functional>

// Shows one failure. The default shows the modal error box; tests put in their own.
using FailureReport = std::function<void(const QString& caption, const QString& text)>;

// Installs a report and returns the one it replaces.
FailureReport SetFailureReport(FailureReport report);

void Guarded(const std::function<void()>& handler);

// Asks the main event loop to end. While handlers run (a run waiting for its tick, and an
// error box that opens meanwhile and waits for OK) they go on, and the loop ends once the
// outermost of them returns. A request to close the main window made while an error box is
// open never comes here: the box blocks the window's close requests as it blocks its input,
// as a modal box does for any window, and the request is lost.
void QuitWhenHandlersReturn();

// The text of a failure as the error box shows it: a full stop is added when the text is
// not empty and its last character sorts after ".".
QString ErrorBoxText(const QString& failureText);

// The modal error box: the application title as caption, even an empty one, the error icon,
// an OK button. It keeps its logical size on a screen of another scale factor. The window
// that was active before is active again when it closes, and no button is left drawn pressed.
void ShowErrorBox(const QString& caption, const QString& text);
