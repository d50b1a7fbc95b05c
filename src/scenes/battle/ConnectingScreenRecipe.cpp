/*
 * Builds the battle scene's connecting layer, with a status caption and two windows on one root: a
 * connecting window with retry and back, and a matchmaking window with chat, user list and search.
 * InGameLoadingImage on the root is given both windows, which are built hidden, along with the
 * back and find buttons. ServerWaitNotice reports to it through two callbacks, while
 * BattleFindLobby holds the chat, the text field, the user list and the search display. The row
 * prefabs are made here too and handed to the chat and the user list.
 */
#include "scenes/battle/ConnectingScreenRecipe.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "scenes/ShellWidgets.h"
#include "shell/BattleFindLobby.h"
#include "shell/ButtonEffect.h"
#include "shell/ChattingLine.h"
#include "shell/ChattingUserLine.h"
#include "shell/InGameLoadingImage.h"
#include "shell/MultiChattingUI.h"
#include "shell/MultiLobbyUserUI.h"
#include "shell/SceneLoader.h"
#include "shell/ServerWaitNotice.h"

namespace {
constexpr int kBackMsg = 164;
constexpr int kSendMsg = 157;
constexpr int kFindMsg = 158;
constexpr int kMatchingMsg = 159;
constexpr float kChatWidth = 740.0f;
constexpr float kUserWidth = 380.0f;
// Six chat lines of 66 with 6 between them take 426 of the 446 units inside the 470-high chat
// panel; a seventh would need 498.
constexpr float kLineHeight = 66.0f;
constexpr float kUserHeight = 44.0f;
constexpr int kChatLimit = 60;
}  // namespace

engine::PrefabRef MakeChatLine() {
    return engine::MakePrefab("ChatLine", [](engine::GameObject& root) {
        using namespace shellui;
        // The 24 taken off are the 12-unit insets on both sides of the chat panel's Lines area, so
        // a row is 716 wide and its text box ends at 704.
        root.AddComponent<engine::RectTransform>().sizeDelta = {kChatWidth - 24.0f, kLineHeight};
        auto& line = root.AddComponent<ChattingLine>();
        line.msgImage = &Picture(root, "msgImage", MiddleLeft(8.0f, 0.0f, 40.0f, 40.0f), colour::kPicture);
        line.msgText = &Label(root, "msgText", MiddleLeft(56.0f, 0.0f, kChatWidth - 92.0f, kLineHeight), 20,
                              engine::TextAnchor::MiddleLeft);
        // Typed text is shown as typed, never as tags.
        line.msgText->richText = false;
    });
}

namespace {

// A user entry; a player of a running match carries the "Watch" caption on its right.
engine::PrefabRef MakeUserEntry(const char* name, bool watch) {
    return engine::MakePrefab(name, [watch](engine::GameObject& root) {
        using namespace shellui;
        // The 380-wide list less its two 10-unit insets gives rows of 360. Eight rows of 44 with 4
        // between them fill the 380 units of inner height exactly.
        root.AddComponent<engine::RectTransform>().sizeDelta = {kUserWidth - 20.0f, kUserHeight};
        RowBackdrop(root, watch ? colour::kPlay : colour::kSlot);
        engine::Button& button = RowButton(root);
        root.AddComponent<ButtonEffect>();
        auto& user = root.AddComponent<ChattingUserLine>();
        user.userIcon = &Picture(root, "userIcon", MiddleLeft(8.0f, 0.0f, 34.0f, 34.0f), colour::kPicture);
        // A plain row gives the name 300 units and a watch row 190, which leaves the right side to
        // the 110-wide caption.
        const float name_width = kUserWidth - (watch ? 190.0f : 80.0f);
        user.userId = &Label(root, "userId", MiddleLeft(52.0f, 0.0f, name_width, kUserHeight), 20,
                             engine::TextAnchor::MiddleLeft);
        user.userId->richText = false;
        if (watch)
            OwnCaption(Label(root, "Watch", MiddleRight(10.0f, 0.0f, 110.0f, kUserHeight), 20,
                             engine::TextAnchor::MiddleRight),
                       ShellCaption::Watch);
        engine::Ref<ChattingUserLine> self(&user);
        // Both kinds of row lead to the same OnClickFriend; only the prefab name, colour, name
        // width and caption differ here.
        button.onClick.AddListener([self] {
            if (self) self->OnClickFriend();
        });
    });
}

}  // namespace

engine::PrefabRef MakeLobbyUserEntry() {
    return MakeUserEntry("LobbyUser", false);
}

engine::PrefabRef MakeLobbyWatchEntry() {
    return MakeUserEntry("LobbyWatch", true);
}

ConnectingScreen BuildConnectingScreen(engine::Scene& scene) {
    using namespace shellui;
    // Awake is held back until the scope closes, which lets a component be added before its fields
    // are set: loading comes first, and its windows and buttons are filled in further down.
    engine::Scene::BuildScope scope(scene);
    ConnectingScreen built;
    engine::GameObject& canvas = ScreenCanvas(scene, "ConnectingCanvas", kConnectingCanvasOrder).gameObject();
    engine::GameObject& root = Stretched(canvas, "InGameLoadingImage");
    ScreenBackdrop(root);
    built.root = &root;
    auto& loading = root.AddComponent<InGameLoadingImage>();
    built.loading = &loading;
    // Sits on the root beside the two windows, so hiding either window leaves it visible.
    loading.LoadingText = &Label(root, "LoadingText", TopCentre(0.0f, 28.0f, 1000.0f, 48.0f), 30,
                                 engine::TextAnchor::MiddleCenter);
    loading.LoadingText->outline = true;  // over the painted landscape

    // The connecting window.
    // What the screen waits for, then what went wrong with the way on: retry or back.
    engine::GameObject& connecting = Panel(root, "ConnectingWindow", Centre(0.0f, 0.0f, 640.0f, 240.0f));
    auto& notice = connecting.AddComponent<ServerWaitNotice>();
    notice.Status = &Label(connecting, "Status", TopCentre(0.0f, 24.0f, 580.0f, 110.0f), 22,
                           engine::TextAnchor::MiddleCenter);
    notice.Status->richText = false;  // the address is shown as given
    // Retry and back stand at -145 and 145 with a width of 260, which leaves 30 units between them
    // and keeps both inside the 640-wide window.
    engine::Button& retry =
        PressButton(connecting, "Retry", BottomCentre(-145.0f, 28.0f, 260.0f, 60.0f), {-1, "Retry"});
    OwnCaption(retry, ShellCaption::Retry);
    engine::Ref<ServerWaitNotice> notice_ref(&notice);
    retry.onClick.AddListener([notice_ref] {
        if (notice_ref) notice_ref->Retry();
    });
    notice.RetryBtn = &retry.gameObject();
    engine::Ref<InGameLoadingImage> loading_ref(&loading);
    // These two hooks carry the notice's state to the loading screen: a failure leads to
    // ShowConnectionFailed, a retry to ShowConnecting.
    notice.on_failed = [loading_ref] {
        if (loading_ref) loading_ref->ShowConnectionFailed();
    };
    notice.on_retry = [loading_ref] {
        if (loading_ref) loading_ref->ShowConnecting();
    };
    built.retry = &retry;
    built.notice = &notice;
    built.reconnect =
        &PressButton(connecting, "ReConnent", BottomCentre(145.0f, 28.0f, 260.0f, 60.0f), {kBackMsg, {}});
    built.reconnect->onClick.AddListener([] {
        if (SceneLoader::current) SceneLoader::current->OnReconnectBtn();
    });
    // Inactive in its own right, so showing the connecting window does not show this button as
    // well.
    built.reconnect->gameObject().SetActive(false);
    loading.ReConnent = &built.reconnect->gameObject();
    connecting.SetActive(false);
    loading.WindowObj = &connecting;
    built.connecting = &connecting;

    // The matchmaking window.
    engine::GameObject& lobby_panel = Panel(root, "MatchmakingWindow", Centre(0.0f, -30.0f, 1180.0f, 600.0f));
    auto& lobby = lobby_panel.AddComponent<BattleFindLobby>();
    built.lobby = &lobby;
    loading.MultiChatting = &lobby;

    engine::GameObject& chat_panel =
        Panel(lobby_panel, "Chat", TopLeft(20.0f, 20.0f, kChatWidth, 470.0f), colour::kSlot);
    engine::GameObject& lines = Stretched(chat_panel, "Lines", {12.0f, 12.0f, 12.0f, 12.0f});
    auto& line_layout = lines.AddComponent<engine::VerticalLayoutGroup>();
    line_layout.spacing = 6.0f;
    auto& chat = chat_panel.AddComponent<MultiChattingUI>();
    chat.ChatParTrans = &lines;
    chat.ChattingLinePrefab = MakeChatLine();
    lobby.Chatting = &chat;
    built.chat = &chat;

    engine::InputField& field =
        TextField(lobby_panel, "ChatField", TopLeft(20.0f, 506.0f, 590.0f, 56.0f), 22, "");
    field.SetCharacterLimit(kChatLimit);
    lobby.fieldText = &field;
    built.chat_field = &field;
    // The 590-wide field, a gap of 10 and this button end at 760, level with the right edge of the
    // chat panel above.
    built.send = &PressButton(lobby_panel, "Send", TopLeft(620.0f, 506.0f, 140.0f, 56.0f), {kSendMsg, {}});
    engine::Ref<BattleFindLobby> lobby_ref(&lobby);
    engine::Ref<engine::InputField> field_ref(&field);
    // The field's text is read at the moment of the click, not when the listener is added.
    built.send->onClick.AddListener([lobby_ref, field_ref] {
        if (lobby_ref) lobby_ref->SendChatting(field_ref ? field_ref->text() : std::string());
    });

    engine::GameObject& user_panel =
        Panel(lobby_panel, "Users", TopRight(20.0f, 20.0f, kUserWidth, 400.0f), colour::kSlot);
    engine::GameObject& entries = Stretched(user_panel, "Entries", {10.0f, 10.0f, 10.0f, 10.0f});
    entries.AddComponent<engine::VerticalLayoutGroup>().spacing = 4.0f;
    auto& users = user_panel.AddComponent<MultiLobbyUserUI>();
    users.ChatParTrans = &entries;
    users.ChattingUserLinePrefab = MakeLobbyUserEntry();
    users.WatchLinePrefab = MakeLobbyWatchEntry();
    lobby.UserList = &users;
    built.users = &users;

    built.find = &PressButton(lobby_panel, "FindBtn", TopRight(20.0f, 446.0f, kUserWidth, 64.0f),
                              {kFindMsg, {}}, 26, colour::kPlay, SOUNDNAME::ZSTARTGAME);
    // Looks up the current loading screen at the click instead of holding a Ref, and does nothing
    // when there is none.
    built.find->onClick.AddListener([] {
        if (InGameLoadingImage::current) InGameLoadingImage::current->FindOtherPlayer(0);
    });
    loading.FindBtn = &built.find->gameObject();

    // Shares the find button's place, 436 to 562 against the button's 446 to 510, so the two
    // overlap if both are active.
    engine::GameObject& searching =
        Element(lobby_panel, "FindObj", TopRight(20.0f, 436.0f, kUserWidth, 126.0f));
    MessageLabel(searching, "Matching", TopCentre(0.0f, 6.0f, kUserWidth, 40.0f), kMatchingMsg, 22,
                 engine::TextAnchor::MiddleCenter, {}, colour::kGold);
    lobby.FindTimeText = &Label(searching, "FindTimeText", TopCentre(0.0f, 52.0f, kUserWidth, 40.0f), 22,
                                engine::TextAnchor::MiddleCenter);
    searching.SetActive(false);
    lobby.FindObj = &searching;
    built.searching = &searching;
    lobby_panel.SetActive(false);
    return built;
}
