// SPDX-License-Identifier: MIT
#include "QtCommandLine.h"

#include <QList>
#include <cstring>

namespace {

// "--name" reads as "-name".
const char* OneDash(const char* argument)
{
    return argument[0] == '-' && argument[1] == '-' ? argument + 1 : argument;
}

bool IsOneOf(const char* option, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (std::strcmp(option, name) == 0)
            return true;
    return false;
}

QByteArray DefaultPlatforms()
{
    // A WAYLAND_DISPLAY that is set but empty still counts as a Wayland session.
    const bool wayland = qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    return wayland ? "wayland;xcb" : "xcb";
}

} // namespace

QtCommandLine ReadQtCommandLine(int argc, char** argv)
{
    QtCommandLine read;
    // An empty QT_QPA_PLATFORM counts as unset, so the defaults apply.
    read.platforms = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ? DefaultPlatforms() : qgetenv("QT_QPA_PLATFORM");
    // Qt's own options first; what they leave goes on to the platform.
    QList<const char*> left;
    for (int i = 1; i < argc; ++i) {
        if (!argv[i])
            continue;
        if (argv[i][0] != '-') {
            left << argv[i];
            continue;
        }
        const char* option = OneDash(argv[i]);
        // Judged anew for each argument, since an earlier -platform may have changed the list.
        // Only a list that begins with "xcb" counts: under "wayland;xcb", -geometry and its value
        // both go to `left`.
        const bool x = read.platforms.startsWith("xcb");
        if (std::strcmp(option, "-platform") == 0) {
            // As the last argument, -platform has no value, and the platforms stay as they were.
            if (++i < argc) {
                read.platformArgument = &argv[i];
                read.platforms = argv[i];
            }
        } else if (IsOneOf(option, {"-platformpluginpath", "-platformtheme", "-qwindowgeometry", "-qwindowtitle",
                                    "-qwindowicon"})
                   || (x && IsOneOf(option, {"-geometry", "-title", "-icon"}))) {
            // Skips the value even where it starts with a dash, so that it is not read as an
            // option.
            ++i;
        } else {
            left << argv[i];
        }
    }
    // Stopping one short of the end guarantees that left[++i] exists. Values are consumed:
    // "-display -name" gives the display "-name".
    for (qsizetype i = 0; i + 1 < left.size(); ++i) {
        const char* option = OneDash(left[i]);
        if (std::strcmp(option, "-display") == 0)
            read.xDisplay = left[++i];
        else if (std::strcmp(option, "-visual") == 0)
            read.xVisual = left[++i];
        else if (std::strcmp(option, "-name") == 0)
            ++i;
    }
    return read;
}

QByteArray PlatformName(const QByteArray& entry)
{
    // Empty parts are passed over: "XCB:nograb" and ":xcb" both give "xcb", and an empty entry
    // gives an empty name.
    for (const QByteArray& part : entry.split(':'))
        if (!part.isEmpty())
            return part.toLower();
    return {};
}
