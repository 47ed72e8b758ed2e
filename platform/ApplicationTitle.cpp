// SPDX-License-Identifier: MIT
#include "ApplicationTitle.h"

#include <QFileInfo>

#include "ProgramFile.h"

// Cuts the path down to a title; the first letter keeps its case, and ".demo" gives an empty
// title.
QString ApplicationTitleOf(const QString& programFile)
{
    const QString name = QFileInfo(programFile).fileName().section(QLatin1Char('.'), 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

QString ApplicationTitle()
{
    return ApplicationTitleOf(ProgramFile());
}
