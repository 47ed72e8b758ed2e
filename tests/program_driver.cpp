// SPDX-License-Identifier: MIT
// Runs the whole program and acts on it as a person would, for the tests of how it ends.
// Usage: program_driver SCENARIO. Prints one line per event the tests look at.

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "ControlPanel.h"
#include "DemonstrationState.h"
#include "GuardedHandler.h"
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

// Prints the text of every error box that opens, and answers it with OK.
void AnswerErrorBoxes()
{
    auto* watch = new QTimer(qApp);
    QObject::connect(watch, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            Say(qPrintable("error box: " + box->text()));
            box->accept();
        }
    });
    watch->start(20);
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
    } else if (!std::strcmp(scenario, "trap-after-close-during-run")) {
        AnswerErrorBoxes();
        Queue([] { Control_Panel->Start_Button->click(); });
        OnTicks([](int n) {
            if (n == 5) { Say("close"); Draw2D->close(); }
            if (n == 10) Queue([] { // a field left with a value beyond the double range
                Control_Panel->EditX1->setText("1e999");
                Guarded([] { Control_Panel->SetY2(Control_Panel->EditX1); });
            });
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
