#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace shell_test {

// Layout faults of the visible part of a screen, one line each: a control or label
// outside the 1280×720 screen, controls that overlap, text too small to read or
// wider or taller than its box.
std::vector<std::string> LayoutFaults(const engine::GameObject& root, int smallest_font = 14);

}  // namespace shell_test
