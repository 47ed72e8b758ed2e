// SPDX-License-Identifier: MIT
#include "ProgramFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>

#include <string>

// The buffer holds the longest path that Windows has.
QString ProgramFile()
{
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    return QDir::fromNativeSeparators(QString::fromWCharArray(path.data(), int(length)));
}
#elif defined(Q_OS_WASM)
// A browser has no file of the program to look up: the page names it as it loads it, as the
// first argument (vindrel.js).
QString ProgramFile()
{
    return QCoreApplication::arguments().value(0);
}
#else
namespace {

// A path as the kernel's list of mappings writes it: a newline in a name as "\012", but a
// backslash as itself, so that a name may hold "\012" of its own; the name as written is
// taken where a file has it. A file deleted since the program was started (replaced by an
// upgrade) is listed with " (deleted)" after its name; a file in memory that a launcher
// started (memfd_create, then fexecve) as "/memfd:NAME (deleted)", which is given as NAME
// alone, as it has no folder.
QString PathAsListed(const QByteArray& listed)
{
    QString path = QFile::decodeName(listed);
    if (QFileInfo::exists(path))
        return path;
    path.replace(QLatin1String("\\012"), QLatin1String("\n"));
    const QLatin1String deleted(" (deleted)");
    if (!path.endsWith(deleted) || QFileInfo::exists(path))
        return path;
    path.chop(deleted.size());
    const QLatin1String memory("/memfd:");
    if (path.startsWith(memory) && !QFileInfo::exists(path))
        path.remove(0, memory.size());
    return path;
}

// The file mapped where this function's code is, from the kernel's list of the program's
// mappings; empty where /proc is not mounted.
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
        return PathAsListed(line.mid(file));
    }
    return {};
}

} // namespace

QString ProgramFile()
{
    if (QString file = FileOfThisCode(); !file.isEmpty())
        return file;
    return QCoreApplication::applicationFilePath();
}
#endif
