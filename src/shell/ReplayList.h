#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The lobby's list of saved matches: when its window opens it lists the profile's replays, newest
// first, one row each (when the match began, and its kind); a row's click plays that replay.
class ReplayList : public engine::Component {
  public:
    // Scene data: the rows in order and the line under them.
    std::vector<engine::Ref<engine::Button>> Rows;
    engine::Ref<engine::Text> Status;
    // Plays the file; false when it cannot be read.
    std::function<bool(const std::filesystem::path&)> play;

    void OnEnable() override;
    void Choose(size_t row);
    const std::vector<std::filesystem::path>& files() const { return files_; }

    // "2027-01-02 05:59 · Solo": the row of a replay file, from its name, in the device's language.
    static std::string RowText(const std::filesystem::path& file);

  private:
    std::vector<std::filesystem::path> files_;
};
