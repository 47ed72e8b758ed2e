// Runs the whole program and acts on it as a person would, for the tests of how it ends.
// Usage: program_driver SCENARIO. Prints one line per event the tests look at.

#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "ControlPanel.h"
#include "DemonstrationState.h"
#include "Graph2d_2005.h"
#include "Program.h"

namespace {

void Say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Prints "tick" at every tick of the panel's timer and calls `atTick(n)` after tick n.
void OnTicks(std::function<void(int)> atTick)
{
    auto count = std::make_shared<int>(0);
    QObject::connect(Control_Panel->Timer1, &QTimer::timeout, [count, atTick] {
        Say(Draw2D->isVisible() ? "tick" : "tick, drawing window hidden");
        atTick(++*count);
    });
}

void Queue(std::function<void()> action)
{
    QTimer::singleShot(0, std::move(action));
}

void Script(const char* scenario)
{
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
        std::printf("quit, centre x %.2f\n", Center.x);
        std::fflush(stdout);
    });
    if (!std::strcmp(scenario, "exit")) {
        Queue([] { Say("exit"); Control_Panel->Button1->click(); });
    } else if (!std::strcmp(scenario, "close")) {
        Queue([] { Say("close"); Draw2D->close(); });
    } else if (!std::strcmp(scenario, "close-panel-first")) {
        Queue([] { Control_Panel->close(); });
        OnTicks([](int n) {
            if (n == 1) Say(Control_Panel->isVisible() ? "panel shown" : "panel hidden");
            if (n == 3) { Say("close"); Draw2D->close(); }
        });
    } else if (!std::strcmp(scenario, "exit-during-run")) {
        Queue([] { Control_Panel->Start_Button->click(); });
        OnTicks([](int n) {
            if (n == 5) Queue([] { Say("exit"); Control_Panel->Button1->click(); });
        });
    } else if (!std::strcmp(scenario, "close-during-run")) {
        Queue([] { Control_Panel->Start_Button->click(); });
        OnTicks([](int n) {
            if (n == 5) { Say("close"); Draw2D->close(); }
        });
    } else {
        Say("unknown scenario");
        std::exit(2);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const char* scenario = argv[1];
    argv[1] = argv[0];
    return RunProgram(argc - 1, argv + 1, [scenario] { Script(scenario); });
}
