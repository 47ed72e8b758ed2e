// SPDX-License-Identifier: MIT
#include "DisplayConnection.h"

#include <unistd.h>

#include <QFileInfo>
#include <QList>
#include <csignal>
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
QtMessageHandler passOnTo = nullptr;
QByteArray programName;

// What is written if Qt aborts meanwhile, made before, since a signal handler can only write.
QByteArray heldText;
QByteArray noDisplayLine;
struct sigaction abortAsBefore;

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
void PreferX(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "-platform") == 0)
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
    for (const HeldMessage& message : std::exchange(held, {}))
        passOnTo(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category.constData()), message.text);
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
void SayWhatWasHeld(int)
{
    if (!noDisplayLine.isEmpty()) {
        Write(noDisplayLine);
        _exit(1);
    }
    Write(heldText);
    sigaction(SIGABRT, &abortAsBefore, nullptr);
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    held.append({type, context.category, text});
    heldText += qFormatLogMessage(type, context, text).toLocal8Bit() + '\n';
    if (SaysNoDisplay(held.last()))
        noDisplayLine = programName + ": " + WhichDisplay() + '\n';
}

} // namespace

std::unique_ptr<QApplication> ConnectToDisplay(int& argc, char** argv)
{
    programName = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toLocal8Bit();
    PreferX(argc, argv);
    struct sigaction sayWhatWasHeld = {};
    sayWhatWasHeld.sa_handler = SayWhatWasHeld;
    sigaction(SIGABRT, &sayWhatWasHeld, &abortAsBefore);
    passOnTo = qInstallMessageHandler(HoldMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(passOnTo);
    sigaction(SIGABRT, &abortAsBefore, nullptr);
    held.removeIf(SaysPlatformFailed);
    PassOnHeld();
    return application;
}
