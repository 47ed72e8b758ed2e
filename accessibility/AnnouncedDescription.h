// SPDX-License-Identifier: MIT
#pragma once

// Sets a widget's accessible description and, when it changes, tells screen readers, which
// speak the new one. Qt 6.4 sets the description without telling them.

class QString;
class QWidget;

void SetAnnouncedDescription(QWidget* widget, const QString& description);
