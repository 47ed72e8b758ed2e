// SPDX-License-Identifier: MIT
#pragma once

// In a web browser Qt gives screen readers nothing but one unnamed canvas for the whole
// program, and no accessible description reaches them. The page has a live region of its own
// for the drawing (packaging/web/index.html), which screen readers speak when its text
// changes: this puts the drawing's description there. Elsewhere it does nothing, for there
// screen readers hear the surface's own description.

class QString;

void ShowInPageLiveRegion(const QString& description);
