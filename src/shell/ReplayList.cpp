/*
 * Shows the newest replays in a fixed set of rows and starts the chosen one through `play`.
 * OnEnable reads the folder again and caches the paths in files_, where row i stands for
 * files_[i]; Choose relies on that pairing.
 */
#include "shell/ReplayList.h"

#include <cstdio>
#include <ctime>
#include <string_view>

#include "content/texts/ShellCaptions.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/ReplayFolder.h"

std::string ReplayList::RowText(const std::filesystem::path& file) {
    const std::string stem = file.stem().string();
    const size_t dash = stem.find('-');
    // For "001700000000000-online-2" this reads 1700000000000 ms, or 1700000000 s, and the mode
    // part is "online-2". Without a dash the whole stem is parsed and the mode stays empty.
    const long long ms = std::atoll(stem.substr(0, dash).c_str());
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &local);
    const std::string_view mode =
        dash == std::string::npos ? std::string_view() : std::string_view(stem).substr(dash + 1);
    // Prefixes are compared because a numbered duplicate carries a suffix; an unknown or empty
    // mode keeps the solo caption.
    ShellCaption kind = ShellCaption::ReplaySolo;
    if (mode.starts_with("story")) kind = ShellCaption::ReplayStory;
    if (mode.starts_with("online")) kind = ShellCaption::ReplayOnline;
    return std::string(when) + "  ·  " + DeviceCaption(kind);
}

void ReplayList::OnEnable() {
    files_ = replays::List(engine().config().profile_dir);
    // Cut to the number of rows, so older replays beyond the last row are not offered.
    if (files_.size() > Rows.size()) files_.resize(Rows.size());
    for (size_t i = 0; i < Rows.size(); ++i) {
        if (!Rows[i]) continue;
        Rows[i]->gameObject().SetActive(i < files_.size());
        if (i >= files_.size()) continue;
        if (auto* text = Rows[i]->gameObject().GetComponentInChildren<engine::Text>(true))
            text->text = RowText(files_[i]);
    }
    if (Status) Status->text = files_.empty() ? DeviceCaption(ShellCaption::ReplaysEmpty) : std::string();
}

void ReplayList::Choose(size_t row) {
    if (row >= files_.size() || !play) return;
    if (!play(files_[row]) && Status) Status->text = DeviceCaption(ShellCaption::ReplayUnreadable);
}
