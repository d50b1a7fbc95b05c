#pragma once

#include <string>

#include "content/texts/ShellCaptions.h"
#include "engine/core/component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The lobby's main menu: the player's name and world ranking, and the name window of
// a new player.
class BeginMenu : public engine::Component {
  public:
    static inline engine::Ref<BeginMenu> current;

    engine::Ref<engine::GameObject> NewBieWindow;
    engine::Ref<engine::Text> RankingText;
    engine::Ref<engine::Text> IDText;
    // A line under the player's card for what the servers could not do yet (empty otherwise).
    engine::Ref<engine::Text> NoticeText;

    void Awake() override;
    // The rest of the set-up runs at start, once the scene's profile is there.
    void Start() override;
    void OnRefreshUserID();
    void OnEndEditName(const std::string& name);
    // Shows one of our own notices in the device's language.
    void ShowNotice(ShellCaption notice);
};
