// SPDX-License-Identifier: MIT
#include "ProgramFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

QStringList ProgramFamilies()
{
#ifdef Q_OS_WIN
    // Asked for by name only when Qt has it: for a family it lacks, Qt on Windows picks
    // whatever font comes first rather than the system's own.
    const QStringList available = QFontDatabase::families();
    for (const char* family : {"MS Sans Serif", "Microsoft Sans Serif"}) {
        if (available.contains(family))
            return {QString::fromLatin1(family)};
    }
    return {};
#else
#ifdef Q_OS_WASM
    // Qt for browsers is built here without fonts of its own: the page carries the one that
    // the program is drawn with on Linux (app/web/BrowserFont.cmake).
    static const int added = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Regular.ttf"));
    Q_UNUSED(added);
#endif
    return {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")};
#endif
}

} // namespace

QFont ProgramFont(int pixelHeight)
{
    QFont font;
    font.setFamilies(ProgramFamilies());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    return font;
}
