// SPDX-License-Identifier: MIT
#include "ApplicationTitle.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

#ifdef Q_OS_LINUX
// The file mapped where this function's code is, from the kernel's list of the program's
// mappings; empty where /proc is not mounted. A file deleted since it was started (replaced by
// an upgrade) is listed with " (deleted)" after its name.
QString FileOfThisCode()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    const auto here = reinterpret_cast<quintptr>(&FileOfThisCode);
    for (const QByteArray& line : maps.readAll().split('\n')) {
        // start-end permissions offset device inode file
        unsigned long long start = 0, end = 0;
        int file = 0;
        if (std::sscanf(line.constData(), "%llx-%llx %*s %*s %*s %*s %n", &start, &end, &file) != 2 || file == 0
            || here < start || here >= end)
            continue;
        QString path = QFile::decodeName(line.mid(file));
        const QLatin1String deleted(" (deleted)");
        if (path.endsWith(deleted) && !QFileInfo::exists(path))
            path.chop(deleted.size());
        return path;
    }
    return {};
}
#endif

} // namespace

QString ApplicationTitleOf(const QString& programFile)
{
    const QString name = QFileInfo(programFile).fileName().section(QLatin1Char('.'), 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

QString ProgramFile()
{
#ifdef Q_OS_LINUX
    if (QString file = FileOfThisCode(); !file.isEmpty())
        return file;
#endif
    return QCoreApplication::applicationFilePath();
}

QString ApplicationTitle()
{
    return ApplicationTitleOf(ProgramFile());
}
