#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/log.h"
#include "common/TempFolder.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "support/GameServerStub.h"

class CRankTitle;
class PlayDataManager;
class RankingWindowManager;
class BeginMenu;

namespace engine {
class GameObject;
}

namespace net_test {

// A headless game on a profile folder of its own, whose lobby and match endpoints both point at a
// GameServerStub, with a PlayDataManager in the scene. Tests add the CRankTitle (and any receivers) and
// run frames against the real connection.
class NetScene {
  public:
    // With `battle_scene`, the scene is the battle scene, which brings its own PlayDataManager and
    // CRankTitle; otherwise a PlayDataManager on its own object. `online` is the stored game choice
    // the scene starts with.
    explicit NetScene(bool battle_scene = false, bool online = false);
    ~NetScene();

    engine::Engine& engine() { return engine_; }
    GameServerStub& server() { return server_; }
    PlayDataManager& data();
    base::CaptureSink& log() { return *capture_; }

    // The stored solo flag: online means the battle scene's CRankTitle connects.
    void SetOnline(bool online);
    // A CRankTitle on its own object; it connects at once when it needs the network.
    CRankTitle& AddRankTitle(bool lobby);
    // The CRankTitle the fixture watches: the one added, or the battle scene's own.
    CRankTitle& RankTitle() { return *title_; }
    // A ranking window with its two lists and an entry template of a Rankingbtn with a name text.
    RankingWindowManager& AddRankingWindow();
    // A main menu whose ranking text shows what OnRefreshUserID wrote.
    BeginMenu& AddBeginMenu();
    // Stops waiting for markers (for a connection the test is about to lose).
    void StopSync() { sync_ = false; }
    // Waits for markers again (once a new connection is up).
    void ResumeSync() { sync_ = true; }

    // Once connected: waits until everything the game has sent so far has reached the server (a marker
    // message follows it; TCP keeps the order). False when not connected or the marker never came.
    bool Sync();
    // Runs one frame. Once connected, also waits until everything the game sent during the frame has
    // reached the server (a marker message follows it; TCP keeps the order).
    void Frame();
    void Frames(int count);
    // Runs frames until `done` holds, at most `max_frames` and a few wall-clock seconds.
    bool FramesUntil(const std::function<bool()>& done, int max_frames = 3000);
    // Runs frames until the connection has been delivered to the CRankTitle.
    bool Connect();

    // Messages the game sent, without the markers.
    std::vector<Bytes> Sent() const;
    // Messages the game sends while `action` runs (synced before and after).
    std::vector<Bytes> SentDuring(const std::function<void()>& action);
    std::vector<std::int16_t> SentIds() const;

    // The server sends one message; frames run until the game's dispatch has taken it.
    bool Deliver(std::int16_t protocol_id, const Bytes& payload = {});
    // Messages and status events the game's network manager has handed on so far.
    int Delivered() const { return *delivered_; }
    int Disconnections() const { return *disconnections_; }

    // Game seconds since the engine started.
    double Now();

  private:
    // Counts what the title's network manager hands on.
    void Watch(CRankTitle& title);

    testing_support::TempFolder folder_;
    engine::Engine engine_;
    std::shared_ptr<base::CaptureSink> capture_;
    GameServerStub server_;
    engine::Ref<CRankTitle> title_;
    // The network manager whose deliveries are counted: a reconnect brings a new one.
    const void* watched_ = nullptr;
    bool sync_ = true;
    std::int32_t markers_ = 0;
    std::shared_ptr<int> delivered_ = std::make_shared<int>(0);
    std::shared_ptr<int> disconnections_ = std::make_shared<int>(0);
};

// The marker the fixture sends after each frame: a message the game itself never sends.
bool IsMarker(const Bytes& message);

// The texts of the live entries of a ranking list, top to bottom.
std::vector<std::string> ListTexts(const engine::GameObject& list);

}  // namespace net_test
