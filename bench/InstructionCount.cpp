// SPDX-License-Identifier: MIT
#include "InstructionCount.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

// Callgrind's profile ends with the line "totals: N" (events: Ir, the instructions).
double TotalsOf(const QString& profile)
{
    QFile file(profile);
    if (!file.open(QIODevice::ReadOnly))
        return NAN;
    double total = NAN;
    for (QByteArray line; !(line = file.readLine()).isEmpty();)
        if (line.startsWith("totals:"))
            total = line.mid(7).trimmed().toDouble();
    return total;
}

bool EndedWell(pid_t child, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

double CountedInstructions(const std::string& program, const std::vector<std::string>& arguments,
                           const Environment& environment, const std::string& onlyInside, double seconds)
{
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    const QTemporaryDir folder;
    if (valgrind.isEmpty() || !folder.isValid())
        return NAN;
    // A process that the program forks and that then runs another program (D-Bus's autolaunch,
    // where there is no session bus) writes a profile of its own: each is named by its
    // process, and valgrind runs the program in its own.
    const QString profiles = folder.filePath(QStringLiteral("callgrind.out."));
    std::vector<std::string> options{"--tool=callgrind", "--callgrind-out-file=" + profiles.toStdString() + "%p"};
    if (!onlyInside.empty()) {
        options.push_back("--collect-atstart=no");
        options.push_back("--toggle-collect=" + onlyInside);
    }
    options.push_back(program);
    options.insert(options.end(), arguments.begin(), arguments.end());
    // Valgrind exits with the program's own status.
    const pid_t child = Spawn(valgrind.toStdString(), options, environment);
    if (!EndedWell(child, seconds))
        return NAN;
    return TotalsOf(profiles + QString::number(child));
}
