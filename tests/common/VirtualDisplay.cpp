#include "common/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace testing_support {

VirtualDisplay::VirtualDisplay() {
    if (const char* display = std::getenv("DISPLAY"); display && *display) {
        display_ = display;
        return;
    }
    // Xvfb picks a free display number itself and writes it to the pipe once it
    // accepts connections.
    int ready[2];
    if (pipe(ready) != 0) {
        error_ = "no pipe for Xvfb";
        return;
    }
    const std::string fd = std::to_string(ready[1]);  // made before the fork: the child only execs
    const pid_t pid = fork();
    if (pid == 0) {
        // The server goes with this process, even when a test crashes.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(ready[0]);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    if (pid < 0) {
        close(ready[0]);
        error_ = "Xvfb cannot be started";
        return;
    }
    server_ = pid;
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 10000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(ready[0]);
    if (number.empty()) {
        error_ = "Xvfb did not start (scripts/setup installs it)";
        return;
    }
    display_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    if (server_ > 0) {
        kill(server_, SIGTERM);
        int status = 0;
        waitpid(server_, &status, 0);
    }
}

void VirtualDisplay::UseInThisProcess() const {
    setenv("DISPLAY", display_.c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
}

}  // namespace testing_support
