/*
 * Runs the game without a window against a server stub in the same process and keeps the two in
 * step. Each frame advances the engine and then, once connected, sends a marker and waits until
 * the server has it, so whatever the frame sent before it has arrived too. Handlers on the network
 * client count messages and disconnections, which lets Deliver run frames until a message from the
 * server was dispatched. Connect, Sync and Deliver need a CRankTitle, either added by the test or
 * brought by the battle scene.
 */
#include "support/NetScene.h"

#include <thread>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Text.h"
#include "net/CKorvidVantorService.h"
#include "net/CNetworkManager.h"
#include "net/CPacketSender.h"
#include "net/CRankTitle.h"
#include "net/NetSettings.h"
#include "profile/PlayDataManager.h"
#include "protocol/PROTOCOL.h"
#include "scenes/BattleScene.h"
#include "shell/BeginMenu.h"
#include "shell/RankingWindowManager.h"
#include "shell/Rankingbtn.h"
#include "shell/ShellOnlineScreens.h"

namespace net_test {

namespace {

// A profile folder per fixture keeps stored settings from leaking between tests, and the fixed
// language and seed make runs repeatable.
engine::EngineConfig ConfigFor(const testing_support::TempFolder& folder) {
    engine::EngineConfig config;
    config.profile_dir = folder.Path().string();
    config.language = "en";
    config.seed = 7;
    return config;
}

constexpr auto kMarker = ToProtocolId(PROTOCOL::EMOTICON_REQ);
constexpr auto kWallLimit = std::chrono::seconds(10);

}  // namespace

bool IsMarker(const Bytes& message) {
    return IdOf(message) == kMarker;
}

// The engine's configuration reads folder_, so folder_ has to stay declared before engine_.
NetScene::NetScene(bool battle_scene, bool online)
    : engine_(ConfigFor(folder_)), capture_(std::make_shared<base::CaptureSink>()) {
    engine_.log().AddSink(capture_);
    // Endpoints and the online flag are stored before the scene is built, because a CRankTitle
    // that needs the network connects at once.
    NetSettings& settings = engine_.Service<NetSettings>();
    settings.lobby = {"127.0.0.1", server_.port()};
    settings.match = {"127.0.0.1", server_.port()};
    SetOnline(online);
    {
        engine::Scene::BuildScope scope(engine_.scene());
        if (battle_scene) {
            BuildBattleScene(engine_.scene(), BattleSceneOptions{});
        } else {
            engine_.scene().CreateGameObject("PlayData").AddComponent<PlayDataManager>();
        }
    }
    if (battle_scene && CRankTitle::current) {
        title_ = CRankTitle::current;
        Watch(*title_);
    }
}

// Members are destroyed in reverse order, server_ before engine_, so without this call the scene
// would outlive the server.
NetScene::~NetScene() {
    // The scene's connection goes before the server does.
    engine_.scene().DestroyAll();
}

PlayDataManager& NetScene::data() {
    return *PlayDataManager::current;
}

void NetScene::SetOnline(bool online) {
    // The stored flag is inverted: 0 is a solo game.
    engine_.Service<engine::Preferences>().secure().SetInt("IsSolo", online ? 1 : 0);
}

// The new title replaces the one in title_, so Sync, Connect and RankTitle follow the latest one
// added.
CRankTitle& NetScene::AddRankTitle(bool lobby) {
    CRankTitle* title = nullptr;
    {
        engine::Scene::BuildScope scope(engine_.scene());
        title = &engine_.scene().CreateGameObject("CRankTitle").AddComponent<CRankTitle>();
        title->LobbyCheck = lobby;
        title->screens = std::make_shared<ShellOnlineScreens>();
    }
    title_ = engine::Ref<CRankTitle>(title);
    Watch(*title);
    return *title;
}

// Adds the counting handlers to the title's current network manager. Without a manager or game
// server it returns with watched_ unchanged, so Frame tries again later. The handlers hold shared
// pointers to the counters instead of `this`, and the counters are not reset, so the totals run on
// across reconnects.
void NetScene::Watch(CRankTitle& title) {
    if (!title.network_manager || !title.network_manager->gameserver) return;
    watched_ = title.network_manager.get();
    auto& client = title.network_manager->gameserver->client();
    client.add_message_handler([count = delivered_](Korvid::CPacket&) { ++*count; });
    client.add_status_changed_handler([count = disconnections_](Korvid::NETWORK_EVENT event) {
        if (event == Korvid::NETWORK_EVENT::disconnected) ++*count;
    });
}

RankingWindowManager& NetScene::AddRankingWindow() {
    engine::Scene::BuildScope scope(engine_.scene());
    engine::Scene& scene = engine_.scene();
    engine::GameObject& window = scene.CreateGameObject("RankingWindow");
    auto& manager = window.AddComponent<RankingWindowManager>();
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& list = scene.CreateGameObject("List" + std::to_string(i), &window);
        manager.RankPar[static_cast<size_t>(i)] = engine::Ref<engine::GameObject>(&list);
    }
    manager.EntryTemplate = engine::MakePrefab("RankEntry", [](engine::GameObject& root) {
        auto& button = root.AddComponent<Rankingbtn>();
        auto& text = root.scene().CreateGameObject("Name", &root).AddComponent<engine::Text>();
        // ListTexts reads an entry's text through this reference.
        button.NameText = engine::Ref<engine::Text>(&text);
    });
    return manager;
}

BeginMenu& NetScene::AddBeginMenu() {
    engine::Scene::BuildScope scope(engine_.scene());
    engine::GameObject& menu = engine_.scene().CreateGameObject("BeginMenu");
    auto& begin = menu.AddComponent<BeginMenu>();
    auto& ranking = engine_.scene().CreateGameObject("Ranking", &menu).AddComponent<engine::Text>();
    begin.RankingText = engine::Ref<engine::Text>(&ranking);
    return begin;
}

// Returns false at once when syncing is stopped or no connection is open. The server's counts are
// compared as well, since the client may not have noticed a close yet: with 1 connection and 1
// disconnect there is nobody left to receive the marker.
bool NetScene::Sync() {
    const bool connected = title_ && title_->network_manager && title_->network_manager->is_connected();
    if (!sync_ || !connected || server_.Connections() <= server_.Disconnects()) return false;
    // Counted from what has arrived: a marker lost with a connection the server closed is not waited for
    // on the next one.
    const std::size_t wanted = server_.CountOf(kMarker) + 1;
    // The number wraps after 255, which does no harm: the wait counts markers and does not look at
    // their content. With 2 markers arrived, it waits for the third.
    CPacketSender::EMOTICON_REQ_SEND(static_cast<std::uint8_t>(markers_));
    ++markers_;
    return korvid_test::WaitUntil([&] { return server_.CountOf(kMarker) >= wanted; });
}

void NetScene::Frame() {
    engine_.RunFrame();
    // A reconnect may have brought a new manager during the frame. Comparing with watched_ adds
    // the handlers once per manager; adding them on each frame would count one message several
    // times.
    if (title_ && title_->network_manager && title_->network_manager.get() != watched_) Watch(*title_);
    // Frames that do not wait on the network give its thread a moment.
    if (!Sync()) std::this_thread::sleep_for(std::chrono::microseconds(200));
}

void NetScene::Frames(int count) {
    for (int i = 0; i < count; ++i)
        Frame();
}

// The condition is tested before each frame and once more after the last, so one that already
// holds costs no frame. The wall-clock limit of 10 seconds applies whatever `max_frames` is.
bool NetScene::FramesUntil(const std::function<bool()>& done, int max_frames) {
    const auto deadline = std::chrono::steady_clock::now() + kWallLimit;
    for (int i = 0; i < max_frames; ++i) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        Frame();
    }
    return done();
}

bool NetScene::Connect() {
    if (!title_) return false;
    if (!FramesUntil([&] { return title_->user_state == USER_STATE::WAITING_MATCHING; })) return false;
    // The client can see the connection open before the server's accept has run.
    return korvid_test::WaitUntil([&] { return server_.Connections() > 0; });
}

std::vector<Bytes> NetScene::Sent() const {
    std::vector<Bytes> sent;
    // Received() returns a copy, so moving messages out of it leaves the server's record whole.
    for (auto& message : server_.Received())
        if (!IsMarker(message)) sent.push_back(std::move(message));
    return sent;
}

// The first Sync lets earlier messages arrive before they are counted, so they are not credited to
// `action`; the second waits for those it caused. With 4 messages before and 6 after, the last 2
// are returned. While syncing is stopped, neither wait takes place.
std::vector<Bytes> NetScene::SentDuring(const std::function<void()>& action) {
    Sync();
    const size_t before = Sent().size();
    action();
    Sync();
    auto sent = Sent();
    sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(before));
    return sent;
}

std::vector<std::int16_t> NetScene::SentIds() const {
    std::vector<std::int16_t> ids;
    for (const auto& message : Sent())
        ids.push_back(IdOf(message));
    return ids;
}

// The count is read before sending, so a quick dispatch is not missed. Any dispatched message
// raises it, so earlier messages from the server should have been taken before this is called.
bool NetScene::Deliver(std::int16_t protocol_id, const Bytes& payload) {
    const int before = *delivered_;
    if (!server_.Send(protocol_id, payload)) return false;
    return FramesUntil([&] { return *delivered_ > before; });
}

double NetScene::Now() {
    return engine_.time().time;
}

std::vector<std::string> ListTexts(const engine::GameObject& list) {
    std::vector<std::string> texts;
    for (const auto& child : list.children()) {
        // Entries marked for destruction can still be among the children, and hidden ones are not
        // part of what the player sees.
        if (child->destroyRequested() || !child->activeSelf()) continue;
        const auto* button = child->GetComponent<Rankingbtn>();
        // An entry without a button or name text gives "?" instead of being skipped, so the
        // positions of the others stay right.
        texts.push_back(button && button->NameText ? button->NameText->text : std::string("?"));
    }
    return texts;
}

}  // namespace net_test
