// Feeds arbitrary byte streams, cut into messages by the stream reassembler, to the receive dispatch
// of the CRankTitle of an online battle scene, with a ranking window and a main menu added, so every
// message reaches its real receivers: the battle controller, the profile, the ranking window, the
// matchmaking lobby, the invitation window and the connecting screen. Frames run between messages, so a
// started match, a turn or a skill use carries on with whatever the next message brings. Each input starts on
// a fresh scene and a reseeded engine.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "common/TempFolder.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Text.h"
#include "net/CRankTitle.h"
#include "net/korvid/CMessageResolver.h"
#include "net/korvid/CPacket.h"
#include "net/korvid/Defines.h"
#include "profile/PlayDataManager.h"
#include "protocol/Messages.h"
#include "scenes/BattleScene.h"
#include "shell/BattleFindLobby.h"
#include "shell/BeginMenu.h"
#include "shell/RankingWindowManager.h"
#include "shell/Rankingbtn.h"
#include "shell/ShellOnlineScreens.h"

namespace {

constexpr const char* kSceneName = "fuzz";
// Frames one input may run in all: enough for a delayed call of a few seconds, few enough to stay fast.
constexpr int kMaxFrames = 150;

bool g_lobby = false;

// Every component of that type in the scene, inactive objects included.
template <class T>
std::vector<T*> AllOf(engine::Scene& scene) {
    std::vector<T*> found;
    for (const auto& root : scene.roots())
        for (T* c : root->GetComponentsInChildren<T>(true))
            found.push_back(c);
    return found;
}

// The ranking window and the main menu of the lobby scene, beside the battle scene's own windows.
void AddLobbyWindows(engine::Scene& scene) {
    engine::GameObject& ranks = scene.CreateGameObject("RankingWindow");
    auto& ranking = ranks.AddComponent<RankingWindowManager>();
    ranking.SencCheck = true;  // no request of its own
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& list = scene.CreateGameObject("List" + std::to_string(i), &ranks);
        ranking.RankPar[static_cast<size_t>(i)] = engine::Ref<engine::GameObject>(&list);
    }
    ranking.EntryTemplate = engine::MakePrefab("RankEntry", [](engine::GameObject& root) {
        auto& button = root.AddComponent<Rankingbtn>();
        auto& text = root.scene().CreateGameObject("Name", &root).AddComponent<engine::Text>();
        button.NameText = engine::Ref<engine::Text>(&text);
    });

    engine::GameObject& menu = scene.CreateGameObject("BeginMenu");
    auto& begin = menu.AddComponent<BeginMenu>();
    begin.RankingText =
        engine::Ref<engine::Text>(&scene.CreateGameObject("Ranking", &menu).AddComponent<engine::Text>());
}

void BuildFuzzScene(engine::Scene& scene) {
    BuildBattleScene(scene, BattleSceneOptions{});
    AddLobbyWindows(scene);
    auto titles = AllOf<CRankTitle>(scene);
    if (titles.empty()) titles.push_back(&scene.CreateGameObject("CRankTitle").AddComponent<CRankTitle>());
    for (CRankTitle* title : titles) {
        title->LobbyCheck = g_lobby;
        if (!title->screens) title->screens = std::make_shared<ShellOnlineScreens>();
        // Awake only: a disabled title opens no connection, and its dispatch works all the same.
        title->SetEnabled(false);
    }
    // The matchmaking lobby as the version reply shows it, so lobby messages reach it from the start.
    for (BattleFindLobby* lobby : AllOf<BattleFindLobby>(scene))
        for (engine::GameObject* o = &lobby->gameObject(); o; o = o->parent())
            o->SetActive(true);
}

// One engine for the whole run, on a profile folder of its own, in an online game.
struct Harness {
    Harness() : engine(Config(folder)) {
        engine.log().SetMinLevel(base::LogLevel::Error);
        engine.Service<engine::Preferences>().secure().SetInt("IsSolo", 1);
        engine.scenes().Register(kSceneName, BuildFuzzScene);
    }
    static engine::EngineConfig Config(const testing_support::TempFolder& profile) {
        engine::EngineConfig c;
        c.profile_dir = profile.Path().string();
        c.language = "en";
        return c;
    }
    testing_support::TempFolder folder;
    engine::Engine engine;
};

Harness& TheHarness() {
    static Harness harness;
    return harness;
}

// The writer and the reader agree on whatever the reader accepts: written again, a message reads back
// as it was read (a ranking flag other than 1 reads as 0, so bytes may differ, values never).
void CheckDescriptionAgrees(std::span<const std::uint8_t> message) {
    if (message.size() < 4) return;
    const auto id = static_cast<std::int16_t>(message[2] | (message[3] << 8));
    std::apply(
        [&](const auto&... layout) {
            const auto check = [&](const auto& sample) {
                using Layout = std::decay_t<decltype(sample)>;
                if (Layout::kId != id || Layout::kDirection == protocol::Direction::ToServer) return;
                const auto read = protocol::Decode<Layout>(message);
                if (!read) return;
                const auto again = protocol::Decode<Layout>(protocol::Encode(*read));
                FUZZ_CHECK(again.has_value() && *again == *read);
            };
            (check(layout), ...);
        },
        protocol::AllMessages{});
}

// The values the dispatch may store, back to a fresh profile's.
void ResetProfile(PlayDataManager& data) {
    data.SetSN(0);
    data.SetRanking(0);
    data.SetRankPoint(0);
    data.SetTotal(0);
    data.SetWinCount(0);
    data.SetRankImage(0);
    data.ClearEndGamePoint();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Harness& harness = TheHarness();
    FuzzedDataProvider provider(data, size);
    g_lobby = provider.ConsumeBool();
    harness.engine.random().SeedAll(provider.ConsumeIntegral<std::uint8_t>());
    harness.engine.scenes().LoadImmediately(kSceneName);
    if (PlayDataManager::current) ResetProfile(*PlayDataManager::current);
    CRankTitle* title = CRankTitle::current.get();
    if (!title) std::abort();

    Korvid::CMessageResolver resolver;
    int frames = 0;
    bool refused = false;
    while (provider.remaining_bytes() > 0 && !refused) {
        const auto length =
            provider.ConsumeIntegralInRange<std::size_t>(0, Korvid::Defines::PACKET_BUFFER_SIZE);
        const auto chunk = provider.ConsumeBytes<std::uint8_t>(length);
        refused = !resolver.on_receive(chunk, [&](const Korvid::MessageBytes& message) {
            // As the client service hands it over: a packet of its own, read from the protocol id on.
            CheckDescriptionAgrees(message.Value);
            Korvid::CPacket packet(message.Value, {});
            title->on_recv(packet);
        });
        const int wanted = provider.ConsumeIntegralInRange<int>(0, 15);
        for (int i = 0; i < wanted && frames < kMaxFrames; ++i, ++frames)
            harness.engine.RunFrame();
        // A message may have ended the scene's life (a scene switch): the dispatch needs a live title.
        title = CRankTitle::current.get();
        if (!title) break;
    }
    return 0;
}
