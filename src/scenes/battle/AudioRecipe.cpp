#include "scenes/battle/AudioRecipe.h"

#include <string>

#include "audio/BGMPlayer.h"
#include "audio/ObjSoundPlayer.h"
#include "audio/ShellMusic.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

BGMPlayer& BuildBGMPlayer(engine::Scene& scene, bool is_lobby, engine::GameObject* parent) {
    // The player's Awake reads its fields, so they are set before the scope closes.
    engine::Scene::BuildScope scope(scene);
    engine::GameObject& root = scene.CreateGameObject("BGMPlayer", parent);
    auto& source = root.AddComponent<engine::AudioSource>();
    source.SetLoop(true);
    auto& player = root.AddComponent<BGMPlayer>();
    player.IsLobby = is_lobby;
    return player;
}

ObjSoundPlayer& BuildObjSoundPlayer(engine::Scene& scene, int channels, engine::GameObject* parent) {
    // The pool is collected from the children in Awake, so they exist before it runs.
    engine::Scene::BuildScope scope(scene);
    engine::GameObject& root = scene.CreateGameObject("ObjSoundPlayer", parent);
    for (int i = 0; i < channels; ++i)
        scene.CreateGameObject("Channel" + std::to_string(i), &root).AddComponent<engine::AudioSource>();
    return root.AddComponent<ObjSoundPlayer>();
}

ShellMusic& BuildShellMusic(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateGameObject("ShellMusic");
    return root.AddComponent<ShellMusic>();
}
