// SPDX-License-Identifier: MIT
#pragma once

// Starting the programs that the figures compare, as child processes.

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

using Environment = std::map<std::string, std::string>; // added to the bench's own

// Starts `program` (a path, or a name found in the PATH) with `arguments`; its standard output goes to `outputFd` when that is not
// -1, else to /dev/null.
pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments, const Environment& environment,
            int outputFd = -1);

// Runs `program` to its end and returns what it printed; says on stderr when it failed.
std::string RunForOutput(const std::string& program, const std::vector<std::string>& arguments,
                         const Environment& environment);

// A private X server for the figures that need one, so that they do not depend on the
// user's desktop. `name` is empty where Xvfb cannot be started.
class PrivateDisplay {
public:
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    std::string name; // ":N"

private:
    pid_t server = -1;
};
