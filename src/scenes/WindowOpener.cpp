/*
 * Holds the fixed list of windows that can be opened by name, and the component that keeps trying
 * to open one.
 */
#include "scenes/WindowOpener.h"

#include <array>

#include "base/log.h"

namespace {
constexpr std::array<OpenableWindow, 12> kWindows{{
    {"menu", OpenedIn::Lobby},  // the lobby's main menu itself, with no window over it
    {"roster", OpenedIn::Lobby},
    {"picker", OpenedIn::Lobby},
    {"rankings", OpenedIn::Lobby},
    {"options", OpenedIn::Lobby},
    {"quit", OpenedIn::Lobby},
    {"story", OpenedIn::Lobby},
    {"replays", OpenedIn::Lobby},
    {"shop", OpenedIn::SoloBattle},
    {"battle-options", OpenedIn::SoloBattle},
    {"chat", OpenedIn::OnlineBattle},
    {"invitation", OpenedIn::OnlineBattle},
}};
}  // namespace

// Names match exactly, case included. The pointer refers to the constant table, so it stays valid
// for the whole run.
const OpenableWindow* FindOpenableWindow(std::string_view name) {
    for (const OpenableWindow& window : kWindows)
        if (window.name == name) return &window;
    return nullptr;
}

std::string OpenableWindowNames() {
    std::string names;
    for (const OpenableWindow& window : kWindows) {
        if (!names.empty()) names += ", ";
        names += window.name;
    }
    return names;
}

void WindowOpener::Update() {
    if (done_ || !open) return;
    // Runs again on the next update after a false, so `open` has to bear repeated calls.
    done_ = open();
    if (done_) log().Info("opened the " + name + " window");
}
