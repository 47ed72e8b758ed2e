// SPDX-License-Identifier: MIT
#include "AccessibleInterfaces.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>

#include "FieldAccessible.h"
#include "ImageControl.h"

namespace {

// Asked once for each class from the object's own up to QObject; the first answer counts.
QAccessibleInterface* ProgramsInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String(QLineEdit::staticMetaObject.className()))
        return new TFieldAccessible(static_cast<QLineEdit*>(object));
    if (className == QLatin1String(TImage::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<TImage*>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces()
{
    QAccessible::installFactory(ProgramsInterface);
}
