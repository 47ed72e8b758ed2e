// SPDX-License-Identifier: MIT
#include "DisplayConnection.h"

#include <QFileInfo>
#include <QList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// What Qt said while the application object was being made; Qt calls the handler on this
// thread only.
QList<HeldMessage> held;
QByteArray programName;

// The platform plugins' own words for a display they could not open.
bool SaysNoDisplay(const HeldMessage& message)
{
    return message.text.contains(QLatin1String("could not connect to display"))
        || message.text.contains(QLatin1String("Failed to create wl_display"));
}

bool NoDisplay()
{
    return std::any_of(held.cbegin(), held.cend(), SaysNoDisplay);
}

// A platform tried first that could not start, where the next one did.
bool SaysPlatformFailed(const HeldMessage& message)
{
    return SaysNoDisplay(message) || message.text.contains(QLatin1String("Could not load the Qt platform plugin"));
}

// On a Wayland session where the user chose no platform, X comes first: with XWayland the
// windows are then X windows that ask for their places and follow their main window when it
// is minimised, as on any X desktop. Without an X server Qt goes on to Wayland. Elsewhere
// Qt's own choice is X already.
void PreferX(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "-platform") == 0)
            return;
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

QByteArray WhichDisplay()
{
    if (const QByteArray x = qgetenv("DISPLAY"); !x.isEmpty())
        return "cannot open the display " + x;
    if (const QByteArray wayland = qgetenv("WAYLAND_DISPLAY"); !wayland.isEmpty())
        return "cannot open the Wayland display " + wayland;
    return "no display to open: DISPLAY is not set";
}

void PassOnHeld()
{
    for (const HeldMessage& message : std::exchange(held, {}))
        qt_message_output(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category.constData()),
                          message.text);
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    held.append({type, context.category, text});
    if (type != QtFatalMsg)
        return;
    qInstallMessageHandler(nullptr);
    if (NoDisplay()) {
        std::fprintf(stderr, "%s: %s\n", programName.constData(), WhichDisplay().constData());
        std::_Exit(1);
    }
    // Some other failure: Qt says what it is and aborts, as it would have.
    held.removeLast();
    PassOnHeld();
    qt_message_output(type, context, text);
}

} // namespace

std::unique_ptr<QApplication> ConnectToDisplay(int& argc, char** argv)
{
    programName = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toLocal8Bit();
    PreferX(argc, argv);
    qInstallMessageHandler(HoldMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(nullptr);
    held.removeIf(SaysPlatformFailed);
    PassOnHeld();
    return application;
}
