#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/log.h"
#include "common/TempFolder.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"

namespace engine {
class GameObject;
}
class CNetworkManager;
class LanguageMgr;
class PlayDataManager;

namespace shell_test {

class FrameServer;

// An engine on a fresh profile, in English unless told, with the scene's PlayDataManager and
// LanguageMgr, a screen canvas of 1280×720, and the game's scene names registered:
// each switch is noted in `loads` and builds the two managers again.
struct ShellWorld {
    explicit ShellWorld(float frame_step = 1.0f / 30.0f, uint64_t seed = 1,
                        const std::string& language = "en");

    engine::Scene& scene();
    engine::GameObject& Make(const std::string& name, engine::GameObject* parent = nullptr);
    engine::GameObject& canvas();
    PlayDataManager& data();

    void Frames(int n);
    // Runs frames for about `seconds` of game time.
    void Seconds(float seconds);

    // The pointer, as a person uses it: on the middle of an element.
    void Press(const engine::GameObject& element);
    void Release();
    void MoveTo(float x, float y);
    void Click(const engine::GameObject& element);
    void Key(engine::Key key);

    // A network manager in the scene connected to `server` as the match server; the
    // senders send through it. Null when the connection does not open.
    CNetworkManager* Connect(FrameServer& server);

    testing_support::TempFolder folder;
    engine::Engine engine;
    std::shared_ptr<base::CaptureSink> capture;
    std::vector<std::string> loads;

  private:
    void MakeManagers(engine::Scene& scene);
    engine::GameObject* canvas_ = nullptr;
};

}  // namespace shell_test
