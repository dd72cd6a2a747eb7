// The running test program started once more as a child process, with
// variables of its own in the environment and its standard output and input
// piped to the parent, which talks to it by single characters or lines.
#pragma once

#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

namespace testkit {

struct TSelfChild {
    pid_t pid = -1;
    int output = -1;  // the child's standard output, read by the parent
    int input = -1;   // the child's standard input, written by the parent
};

// The environment is made before the fork, so the child only sets it. pid is
// -1 when no pipe could be made.
inline TSelfChild StartSelf(const std::vector<std::pair<const char*, std::string>>& environment)
{
    TSelfChild child;
    int out[2], in[2];
    if (pipe(out) != 0)
        return child;
    if (pipe(in) != 0) {
        close(out[0]);
        close(out[1]);
        return child;
    }
    child.pid = fork();
    if (child.pid == 0) {
        dup2(out[1], 1);
        dup2(in[0], 0);
        close(out[0]);
        close(in[1]);
        for (const auto& [name, value] : environment)
            setenv(name, value.c_str(), 1);
        char self[] = "/proc/self/exe";
        char* argv[] = {self, nullptr};
        execv(self, argv);
        _exit(127);
    }
    close(out[1]);
    close(in[0]);
    child.output = out[0];
    child.input = in[1];
    return child;
}

} // namespace testkit
