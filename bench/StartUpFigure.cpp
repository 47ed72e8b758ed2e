// SPDX-License-Identifier: MIT
// Figure 5: launching the program until both its windows are mapped, against a reference
// Qt Widgets program that shows the same kinds of widgets with the same text (three buttons,
// five edits, seven labels, a slider, and a second window of 792 x 273), in time and in peak
// memory. The two are launched in rounds, one after the other, in turns; the figure is the
// median of the rounds' ratios.
//
// On the private X server, time runs from the launch to the second window mapped, as the
// server reports it; memory is the peak after both windows have been painted. Without an X
// server, both run offscreen and end themselves once shown.
//
// Figure 11, asked for by name (scripts/bench-windows.sh): the same time under wine, for the
// Windows build of the program against the Windows build of the reference with the same Qt
// (VINDREL_EXE and REFERENCE_PANEL_EXE; wine's own variables as the script sets them).

#include <sys/resource.h>
#include <sys/wait.h>
#include <signal.h>
#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "Launch.h"
#include "Timing.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Launch {
    double ms;
    double peakKiB;
};

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double PeakKiBAtEnd(pid_t child)
{
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return double(usage.ru_maxrss);
}

// Watches the top-level windows that are mapped on a display.
class MapWatch {
public:
    explicit MapWatch(const std::string& display)
    {
        connection = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(connection)) {
            xcb_disconnect(connection);
            throw std::runtime_error("cannot watch " + display);
        }
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
    }
    ~MapWatch() { xcb_disconnect(connection); }

    // Waits until `count` windows have been mapped; false after `seconds`.
    bool WaitForMaps(int count, double seconds)
    {
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        while (count > 0 && Clock::now() < deadline) {
            pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
            poll(&fd, 1, 10);
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
                if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY)
                    --count;
                free(event);
            }
        }
        return count <= 0;
    }

private:
    xcb_connection_t* connection;
};

Launch OnX(MapWatch& watch, const std::string& program, const std::string& display,
           const std::vector<std::string>& arguments = {})
{
    const auto start = Clock::now();
    const pid_t child = Spawn(program, arguments, {{"DISPLAY", display}, {"QT_QPA_PLATFORM", "xcb"}});
    const bool mapped = watch.WaitForMaps(2, 10);
    const double ms = MsSince(start);
    std::this_thread::sleep_for(std::chrono::milliseconds(150)); // painted, fonts and all
    kill(child, SIGTERM);
    const double peak = PeakKiBAtEnd(child);
    if (!mapped)
        throw std::runtime_error(program + " never mapped both windows");
    return {ms, peak};
}

Launch Offscreen(const std::string& program)
{
    const auto start = Clock::now();
    const pid_t child = Spawn(program, {"--exit-when-shown"}, {{"QT_QPA_PLATFORM", "offscreen"}});
    const double peak = PeakKiBAtEnd(child);
    return {MsSince(start), peak};
}

} // namespace

std::vector<Figure> StartUpFigures(const std::string& display)
{
    // A single launch's time swings by up to a fifth on a shared machine, so the median of
    // the rounds' ratios needs this many rounds to settle within about one per cent.
    const int rounds = Rounds(81, 1);
    std::vector<double> programMs, referenceMs, programKiB, referenceKiB, timeRatios, memoryRatios;
    std::string failure;
    try {
        std::unique_ptr<MapWatch> watch;
        if (!display.empty())
            watch = std::make_unique<MapWatch>(display);
        const auto launch = [&](const std::string& program, const std::string& probe) {
            return watch ? OnX(*watch, program, display) : Offscreen(probe);
        };
        for (int i = -1; i < rounds; ++i) { // the first round warms the caches
            // Which of the two goes first changes from round to round: each follows the other
            // equally often.
            Launch program, reference;
            if (i % 2 == 0) {
                program = launch(VINDREL, STARTUP_PROBE);
                reference = launch(REFERENCE_PANEL, REFERENCE_PANEL);
            } else {
                reference = launch(REFERENCE_PANEL, REFERENCE_PANEL);
                program = launch(VINDREL, STARTUP_PROBE);
            }
            if (i < 0)
                continue;
            timeRatios.push_back(program.ms / reference.ms);
            memoryRatios.push_back(program.peakKiB / reference.peakKiB);
            programMs.push_back(program.ms);
            referenceMs.push_back(reference.ms);
            programKiB.push_back(program.peakKiB);
            referenceKiB.push_back(reference.peakKiB);
        }
    } catch (const std::exception& e) {
        // A figure from the rounds before the failure would not be the figure.
        failure = std::string("; not measured: ") + e.what();
        for (auto* values : {&programMs, &referenceMs, &programKiB, &referenceKiB, &timeRatios, &memoryRatios})
            values->clear();
    }
    // Each round's two launches share the machine's state of the moment; the figure is the
    // median of the rounds' ratios.
    const double time = Percentile(timeRatios, 0.5), memory = Percentile(memoryRatios, 0.5);
    const double ms = Percentile(programMs, 0.5), refMs = Percentile(referenceMs, 0.5);
    const double kib = Percentile(programKiB, 0.5), refKib = Percentile(referenceKiB, 0.5);
    const std::string where = display.empty() ? "to shown, offscreen" : "to both windows mapped on " + display;
    char timeText[300], memoryText[300];
    std::snprintf(timeText, sizeof timeText, "median %.1f ms against %.1f ms, %s, %zu rounds%s", ms, refMs,
                  where.c_str(), timeRatios.size(), failure.c_str());
    std::snprintf(memoryText, sizeof memoryText, "median peak %.0f KiB against %.0f KiB%s", kib, refKib,
                  failure.c_str());
    return {
        {5, "startup_time_vs_reference", time, "ratio", "<= 1.05", time <= 1.05, timeText},
        {5, "startup_peak_memory_vs_reference", memory, "ratio", "<= 1.02", memory <= 1.02, memoryText},
    };
}

std::vector<Figure> WineStartUpFigures(const std::string& display)
{
    const char* program = std::getenv("VINDREL_EXE");
    const char* reference = std::getenv("REFERENCE_PANEL_EXE");
    if (display.empty() || program == nullptr || reference == nullptr)
        throw std::runtime_error("wants a private X server, VINDREL_EXE and REFERENCE_PANEL_EXE");
    // A launch under wine swings more than one on Linux; the rounds are fewer, as each takes
    // most of a second.
    const int rounds = Rounds(41, 1);
    std::vector<double> programMs, referenceMs, ratios;
    MapWatch watch(display);
    for (int i = -1; i < rounds; ++i) { // the first round warms wine's and the system's caches
        const auto launch = [&](const char* exe) { return OnX(watch, "wine", display, {exe}).ms; };
        double ms = 0, refMs = 0;
        if (i % 2 == 0) {
            ms = launch(program);
            refMs = launch(reference);
        } else {
            refMs = launch(reference);
            ms = launch(program);
        }
        if (i < 0)
            continue;
        programMs.push_back(ms);
        referenceMs.push_back(refMs);
        ratios.push_back(ms / refMs);
    }
    const double ratio = Percentile(ratios, 0.5);
    char text[300];
    std::snprintf(text, sizeof text, "median %.1f ms against %.1f ms under wine, to both windows mapped on %s, %zu rounds",
                  Percentile(programMs, 0.5), Percentile(referenceMs, 0.5), display.c_str(), ratios.size());
    return {{11, "wine_startup_time_vs_reference", ratio, "ratio", "<= 1.05", ratio <= 1.05, text}};
}
