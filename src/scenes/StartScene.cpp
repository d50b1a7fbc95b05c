#include "scenes/StartScene.h"

#include "content/texts/LanguageMgr.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "profile/PlayDataManager.h"
#include "scenes/TurnPhoneNoticeRecipe.h"
#include "scenes/battle/AudioRecipe.h"
#include "scenes/start/StartShellRecipe.h"
#include "shell/SoundOnOff.h"

void BuildStartScene(engine::Scene& scene) {
    engine::GameObject& data = scene.CreateGameObject("GameData");
    data.AddComponent<PlayDataManager>();
    data.AddComponent<LanguageMgr>();
    BuildShellMusic(scene);
    // The stored sound switch holds from the first screen on, before any options window.
    scene.CreateGameObject("SoundOnOff").AddComponent<SoundOnOff>();
    BuildStartShell(scene);
    BuildTurnPhoneNotice(scene);
}
