/*
 * Runs a real engine on a temporary profile folder and lets a test drive it frame by frame.
 * Pointer and key helpers queue input and then run a frame, in which the engine takes it in. The
 * three game scenes are replaced by ones that only record their name in loads and create the
 * managers, so a test sees which scene was asked for. Connect joins the world to a FrameServer
 * over a loopback socket.
 */
#include "support/ShellWorld.h"

#include <chrono>
#include <thread>

#include "content/texts/LanguageMgr.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "net/CNetworkManager.h"
#include "net/NetSettings.h"
#include "profile/PlayDataManager.h"
#include "support/FrameServer.h"

namespace shell_test {

namespace {

engine::EngineConfig ConfigFor(const testing_support::TempFolder& folder, float step, uint64_t seed,
                               const std::string& language) {
    engine::EngineConfig config;
    config.profile_dir = folder.Path().string();
    config.fixed_step = step;
    config.seed = seed;
    config.language = language;
    return config;
}

}  // namespace

// Members are initialised in the order the class declares them, so folder must be declared before
// engine, whose configuration takes the folder's path.
ShellWorld::ShellWorld(float frame_step, uint64_t seed, const std::string& language)
    : engine(ConfigFor(folder, frame_step, seed, language)), capture(std::make_shared<base::CaptureSink>()) {
    engine.log().AddSink(capture);
    engine.log().SetMinLevel(base::LogLevel::Debug);
    for (const char* name : {"0.Start", "1.Lobby", "2.MainScene"}) {
        engine.scenes().Register(name, [this, name](engine::Scene& s) {
            loads.emplace_back(name);
            // The canvas belonged to the scene being replaced. Forgetting it makes canvas() build
            // a new one in the loaded scene instead of returning the old object.
            canvas_ = nullptr;
            MakeManagers(s);
        });
    }
    // The first scene does not come through the registered builders, so it gets its managers here
    // and loads stays empty until a real scene change.
    MakeManagers(engine.scene());
}

void ShellWorld::MakeManagers(engine::Scene& s) {
    engine::GameObject& managers = s.CreateGameObject("Managers");
    managers.AddComponent<PlayDataManager>();
    managers.AddComponent<LanguageMgr>();
}

engine::Scene& ShellWorld::scene() {
    return engine.scene();
}

engine::GameObject& ShellWorld::Make(const std::string& name, engine::GameObject* parent) {
    return scene().CreateGameObject(name, parent);
}

engine::GameObject& ShellWorld::canvas() {
    if (!canvas_) {
        canvas_ = &Make("Canvas");
        canvas_->AddComponent<engine::RectTransform>();
        canvas_->AddComponent<engine::Canvas>();
    }
    return *canvas_;
}

PlayDataManager& ShellWorld::data() {
    // Relies on the PlayDataManager that MakeManagers adds to the first scene and to each
    // registered one.
    return *PlayDataManager::current;
}

void ShellWorld::Frames(int n) {
    for (int i = 0; i < n; ++i)
        engine.RunFrame();
}

void ShellWorld::Seconds(float seconds) {
    const double end = engine.time().time + seconds;
    // The small margin absorbs rounding: if the summed steps reach 0.9999999 of a 1 second wait,
    // no extra frame is run.
    while (engine.time().time + 1e-6 < end)
        engine.RunFrame();
}

void ShellWorld::Press(const engine::GameObject& element) {
    const auto* rect = element.GetComponent<engine::RectTransform>();
    // The move is queued before the button, so the press lands on the element's centre. An element
    // without a RectTransform is pressed at 0, 0.
    engine.input().QueuePointerMove(rect ? rect->screenRect().center() : engine::Vec2(0.0f));
    engine.input().QueuePointerButton(0, true);
    Frames(1);
}

// Lets go wherever the pointer is, so a MoveTo between Press and Release makes a drag.
void ShellWorld::Release() {
    engine.input().QueuePointerButton(0, false);
    Frames(1);
}

void ShellWorld::MoveTo(float x, float y) {
    engine.input().QueuePointerMove({x, y});
    Frames(1);
}

void ShellWorld::Click(const engine::GameObject& element) {
    Press(element);
    Release();
}

// Down and up go into separate frames, so the key is seen held for one frame.
void ShellWorld::Key(engine::Key key) {
    engine.input().QueueKey(key, true);
    Frames(1);
    engine.input().QueueKey(key, false);
    Frames(1);
}

// Returns null if the server sees no client or the manager does not report a connection in time;
// the Network object stays in the scene either way.
CNetworkManager* ShellWorld::Connect(FrameServer& server) {
    engine.Service<NetSettings>().match = {"127.0.0.1", server.Port()};
    auto& manager = Make("Network").AddComponent<CNetworkManager>();
    manager.connect(false);
    if (!server.Accept()) return nullptr;
    // Measured on the real clock, because the socket works in real time while engine time moves
    // only with frames. Frames must keep running here for the manager to notice the connection.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!manager.is_connected() && std::chrono::steady_clock::now() < deadline) {
        engine.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return manager.is_connected() ? &manager : nullptr;
}

}  // namespace shell_test
