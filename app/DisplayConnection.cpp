// SPDX-License-Identifier: MIT
#include "DisplayConnection.h"

#include <unistd.h>

#include <QFileInfo>
#include <QList>
#include <cstdlib>
#include <limits>
#include <utility>

#include "AbortCatch.h"
#include "ProgramFile.h"
#include "QtCommandLine.h"
#include "StartUpLimits.h"
#include "XDesktop.h"
#include "XVisual.h"

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// What Qt said while the application object was being made; Qt calls the handler on this
// thread only.
QList<HeldMessage> held;
QtMessageHandler passOnTo = nullptr;
QByteArray programName;

// What is written if Qt aborts meanwhile, made before, since a signal handler can only write.
QByteArray heldText;
QByteArray noDisplayLine;

const QLatin1String kNoXDisplay("could not connect to display");
const QLatin1String kNoWaylandDisplay("Failed to create wl_display");

// The platform plugins' own words for a display they could not open.
bool SaysNoDisplay(const HeldMessage& message)
{
    return message.text.contains(kNoXDisplay) || message.text.contains(kNoWaylandDisplay);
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
[[maybe_unused]] void PreferX(const QtCommandLine& commandLine) // where the desktop may be X's
{
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        || commandLine.platformArgument)
        return;
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

// The displays that the platforms tried and could not open, in the order they were tried:
// X names the one it tried (given with -display, or DISPLAY); Wayland's is WAYLAND_DISPLAY,
// or the library's default.
QByteArray WhichDisplay()
{
    QList<QByteArray> tried;
    for (const HeldMessage& message : std::as_const(held)) {
        if (const qsizetype x = message.text.indexOf(kNoXDisplay); x >= 0) {
            if (const QString name = message.text.mid(x + kNoXDisplay.size()).trimmed(); !name.isEmpty())
                tried << "the display " + name.toLocal8Bit();
        } else if (message.text.contains(kNoWaylandDisplay)) {
            const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
            tried << "the Wayland display " + (wayland.isEmpty() ? QByteArray("wayland-0") : wayland);
        }
    }
    if (tried.isEmpty())
        return "no display to open: DISPLAY is not set";
    return "cannot open " + tried.join(" or ");
}

void PassOnHeld()
{
    // A message without a category is passed on without one: Qt writes an empty one as ": ".
    for (const HeldMessage& message : std::exchange(held, {}))
        passOnTo(message.type,
                 QMessageLogContext(nullptr, 0, nullptr, message.category.isNull() ? nullptr : message.category.constData()),
                 message.text);
    heldText.clear();
    noDisplayLine.clear();
}

void Write(const QByteArray& text)
{
    for (qsizetype written = 0, n = 0; written < text.size(); written += n)
        if ((n = write(STDERR_FILENO, text.constData() + written, std::size_t(text.size() - written))) <= 0)
            return;
}

// Qt aborts after a fatal message, and after a warning made fatal (QT_FATAL_WARNINGS), once
// the handler has returned. Without a display the one line is said instead; after any other
// failure what Qt said, and the abort goes on as Qt meant it.
void SayWhatWasHeld()
{
    if (!noDisplayLine.isEmpty()) {
        Write(noDisplayLine);
        _exit(1);
    }
    Write(heldText);
    ReleaseAbort();
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (SaysAThreadFailed(text)) {
        passOnTo(type, context, text);
        return;
    }
    held.append({type, context.category, text});
    heldText += qFormatLogMessage(type, context, text).toLocal8Bit() + '\n';
    if (SaysNoDisplay(held.last()))
        noDisplayLine = programName + ": " + WhichDisplay() + '\n';
}

// The X display that Qt tries: the one given with -display, else DISPLAY.
QByteArray XDisplay(const QtCommandLine& commandLine)
{
    return commandLine.xDisplay.isEmpty() ? qgetenv("DISPLAY") : commandLine.xDisplay;
}

// The X libraries read a display's screen number, after the "." that follows the display
// number, as an unsigned long and keep it in an int: "4294967295", and "-1" read as the largest
// unsigned long, become -1, which they let through and Qt crashes on. No server has a screen
// beyond the range of an int; one within it that the server lacks, they refuse themselves.
bool NamesAScreenNoServerHas(const QByteArray& display)
{
    const qsizetype colon = display.lastIndexOf(':');
    const qsizetype dot = display.indexOf('.', colon + 1);
    return colon >= 0 && dot >= 0
        && std::strtoul(display.constData() + dot + 1, nullptr, 10) > unsigned(std::numeric_limits<int>::max());
}

// Qt is kept from an X display whose screen no server has: X is left out of the platforms to
// try, as if it had refused the display, which the line then names; where no other platform
// is left, the program ends with the line.
[[maybe_unused]] void LeaveOutXWithAScreenNoServerHas(const QtCommandLine& commandLine) // the same
{
    const QByteArray display = XDisplay(commandLine);
    if (!NamesAScreenNoServerHas(display))
        return;
    QList<QByteArray> others;
    bool triesX = false;
    for (const QByteArray& platform : commandLine.platforms.split(';')) {
        if (PlatformName(platform) == "xcb")
            triesX = true;
        else if (!PlatformName(platform).isEmpty())
            others << platform;
    }
    if (!triesX)
        return;
    HoldMessage(QtWarningMsg, QMessageLogContext(), kNoXDisplay + QLatin1Char(' ') + QString::fromLocal8Bit(display));
    if (others.isEmpty()) {
        Write(noDisplayLine);
        std::exit(1);
    }
    static QByteArray othersText;
    othersText = others.join(';');
    if (commandLine.platformArgument)
        *commandLine.platformArgument = othersText.data();
    else
        qputenv("QT_QPA_PLATFORM", othersText);
}

} // namespace

QByteArray ProgramName(const char* argv0)
{
    QString name = QFileInfo(QString::fromLocal8Bit(argv0)).fileName();
    if (name.isEmpty())
        name = QFileInfo(ProgramFile()).fileName();
    for (QChar& c : name) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
            c = QLatin1Char('?');
    }
    return name.toLocal8Bit();
}

std::unique_ptr<QApplication> ConnectToDisplay(int& argc, char** argv)
{
    programName = ProgramName(argv[0]);
    if constexpr (kDesktopMayBeX) {
        PreferX(ReadQtCommandLine(argc, argv));
        LeaveOutXWithAScreenNoServerHas(ReadQtCommandLine(argc, argv));
    }
    // Qt takes the options it reads out of the arguments.
    const QtCommandLine commandLine = ReadQtCommandLine(argc, argv);
    CatchAbort(SayWhatWasHeld);
    passOnTo = qInstallMessageHandler(HoldMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(passOnTo);
    ReleaseAbort();
    held.removeIf(SaysPlatformFailed);
    PassOnHeld();
    if (XServerLacksVisual(commandLine.xVisual)) {
        Write(programName + ": the display " + XDisplay(commandLine) + " has no visual " + commandLine.xVisual.trimmed() + '\n');
        _exit(1);
    }
    return application;
}
