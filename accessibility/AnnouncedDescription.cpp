// SPDX-License-Identifier: MIT
#include "AnnouncedDescription.h"

#include <QAccessible>
#include <QWidget>

// Returns early on an equal text, so no event is sent, and otherwise stores the description before
// announcing its change.
void SetAnnouncedDescription(QWidget* widget, const QString& description)
{
    if (widget->accessibleDescription() == description)
        return;
    widget->setAccessibleDescription(description);
    QAccessibleEvent changed(widget, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}
