// SPDX-License-Identifier: MIT
#include "Launch.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

// Starts child programs by fork and exec. Spawn's child goes on into Exec, which replaces it with
// the program; RunForOutput adds a pipe to collect the output and reaps the child, while other
// callers of Spawn must reap theirs. PrivateDisplay forks an X server of its own, keeps it for the
// object's lifetime and stops it in the destructor.
[[noreturn]] void Exec(const std::string& program, const std::vector<std::string>& arguments,
                       const Environment& environment)
{
    // This runs in the forked child, so the bench's own environment stays unchanged.
    for (const auto& [name, value] : environment)
        setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execvp(program.c_str(), argv.data()); // a name without a folder, such as wine, from the PATH
    // Reached only when execvp fails; _exit skips the exit handlers and stdio buffers copied from
    // the parent.
    _exit(127);
}

} // namespace

pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments, const Environment& environment,
            int outputFd)
{
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        const int out = outputFd != -1 ? outputFd : open("/dev/null", O_WRONLY);
        dup2(out, STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        Exec(program, arguments, environment);
    }
    return child;
}

std::string RunForOutput(const std::string& program, const std::vector<std::string>& arguments,
                         const Environment& environment)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t child = Spawn(program, arguments, environment, pipeFds[1]);
    // The parent's copy of the write end must go, or the read loop below would never see end of
    // file.
    close(pipeFds[1]);
    std::string output;
    char buffer[4096];
    // Reading comes before waitpid: a child with more output than the pipe holds would block and
    // never end if nobody read.
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, std::size_t(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        std::fprintf(stderr, "%s ended by signal %d\n", program.c_str(), WTERMSIG(status));
    else if (WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "%s ended with status %d\n", program.c_str(), WEXITSTATUS(status));
    return output;
}

PrivateDisplay::PrivateDisplay()
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return;
    server = fork();
    if (server == 0) {
        close(pipeFds[0]);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        const std::string fd = std::to_string(pipeFds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    // Xvfb writes the number and its newline in separate writes, so the number is read up
    // to the newline. The pipe closes without one when Xvfb cannot start.
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server > 0 && (line.empty() || line.back() != '\n') && std::chrono::steady_clock::now() < deadline) {
        pollfd readable{pipeFds[0], POLLIN, 0};
        // The 100 ms limit lets the loop check the deadline again while the server is silent.
        if (poll(&readable, 1, 100) != 1)
            continue;
        char c = 0;
        if (read(pipeFds[0], &c, 1) != 1)
            break;
        line += c;
    }
    close(pipeFds[0]);
    // "99" and a newline give ":99"; a number cut off before its newline leaves name empty.
    if (line.size() > 1 && line.back() == '\n') {
        line.pop_back();
        name = ":" + line;
    }
}

PrivateDisplay::~PrivateDisplay()
{
    // After a failed pipe or fork, server is -1, and kill with -1 would signal every process it
    // may.
    if (server > 0) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }
}
