#pragma once

#include <sys/types.h>

#include <string>

namespace testing_support {

// An X display for tests that open windows: the one in DISPLAY when set, else a
// private Xvfb (1280x720, 24-bit) started here and stopped with this object. Programs
// started with `displayEntry()` in their environment (and LIBGL_ALWAYS_SOFTWARE=1)
// draw on it.
class VirtualDisplay {
  public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool ok() const { return !display_.empty(); }
    // Why there is no display.
    const std::string& error() const { return error_; }
    const std::string& display() const { return display_; }
    // "DISPLAY=…", for a child's environment.
    std::string displayEntry() const { return "DISPLAY=" + display_; }
    // Sets DISPLAY (and the software renderer) in this process, for in-process windows.
    void UseInThisProcess() const;

  private:
    std::string display_;
    std::string error_;
    pid_t server_ = -1;
};

}  // namespace testing_support
