/*
 * Lays out the main menu and returns pointers to its buttons without giving them any action;
 * BuildLobbyShell adds the listeners. The player's texts go to the BeginMenu component on the
 * root, which is therefore created before them. Captions come either from a message number or,
 * with -1, from the shell's own captions set through OwnCaption.
 */
#include "scenes/lobby/MainMenuRecipe.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/ShellWidgets.h"
#include "shell/BeginMenu.h"

namespace {
constexpr int kPlayMsg = 0;
constexpr int kRosterMsg = 1;
constexpr int kRankingsMsg = 2;
constexpr int kQuitMsg = 3;
constexpr int kOptionsMsg = 33;
constexpr int kFindUserMsg = 158;  // the online match: find another player
constexpr float kRowY = -150.0f;
// The row's buttons are 210 wide, so a step of 230 leaves gaps of 20. Their centres lie at -345,
// -115, 115 and 345, symmetric about the middle.
constexpr float kRowStep = 230.0f;
}  // namespace

MainMenu BuildMainMenu(engine::GameObject& canvas) {
    using namespace shellui;
    engine::Scene::BuildScope scope(canvas.scene());
    MainMenu built;
    engine::GameObject& root = Stretched(canvas, "MainMenu");
    // The backdrop is only decoration, so it is kept from taking the pointer.
    ScreenBackdrop(root).raycastTarget = false;
    built.root = &root;
    built.menu = &root.AddComponent<BeginMenu>();

    built.title = &Logo(root, "Title", TopCentre(0.0f, 150.0f, 700.0f, 90.0f), 64, "NINEFOLD");

    // The card ends at 24 + 100 = 124 from the top and the notice starts at 132, so a taller card
    // means moving the notice too.
    engine::GameObject& card = Panel(root, "PlayerCard", TopLeft(24.0f, 24.0f, 400.0f, 100.0f));
    built.menu->IDText =
        &Label(card, "IDText", TopLeft(20.0f, 12.0f, 360.0f, 40.0f), 28, engine::TextAnchor::MiddleLeft);
    // A name is shown as typed, never read as tags.
    built.menu->IDText->richText = false;
    built.menu->RankingText = &Label(card, "RankingText", TopLeft(20.0f, 56.0f, 360.0f, 32.0f), 22,
                                     engine::TextAnchor::MiddleLeft, colour::kGold);
    // Under the player's card and left of the title, with room for a notice of four lines.
    built.menu->NoticeText =
        &Label(root, "NoticeText", TopLeft(24.0f, 132.0f, 350.0f, 110.0f), 17, engine::TextAnchor::UpperLeft);

    // The two play buttons are 76 high with centres 90 apart, which leaves 14 units between them.
    built.play_solo = &PressButton(root, "PlaySolo", Centre(0.0f, 40.0f, 420.0f, 76.0f), {kPlayMsg, {}}, 30,
                                   colour::kPlay, SOUNDNAME::ZSTARTGAME);
    built.play_online = &PressButton(root, "PlayOnline", Centre(0.0f, -50.0f, 420.0f, 76.0f),
                                     {kFindUserMsg, {}}, 30, colour::kPlay, SOUNDNAME::ZSTARTGAME);

    built.roster =
        &PressButton(root, "Roster", Centre(-1.5f * kRowStep, kRowY, 210.0f, 60.0f), {kRosterMsg, {}});
    built.rankings =
        &PressButton(root, "Rankings", Centre(-0.5f * kRowStep, kRowY, 210.0f, 60.0f), {kRankingsMsg, {}});
    built.options =
        &PressButton(root, "Options", Centre(0.5f * kRowStep, kRowY, 210.0f, 60.0f), {kOptionsMsg, {}});
    // No message of the table names the story screen or the story battle: their captions
    // come from our own small table, in the device's language.
    built.story = &PressButton(root, "Story", Centre(1.5f * kRowStep, kRowY, 210.0f, 60.0f), {-1, "Story"});
    // Replaces the literal caption given above, which PressButton received because there is no
    // message number.
    OwnCaption(*built.story, ShellCaption::Story);
    built.story_battle =
        &PressButton(root, "StoryBattle", Centre(0.0f, -240.0f, 300.0f, 56.0f), {-1, "Story Battle"}, 22);
    OwnCaption(*built.story_battle, ShellCaption::StoryBattle);
    built.quit = &PressButton(root, "Quit", BottomRight(24.0f, 24.0f, 180.0f, 56.0f), {kQuitMsg, {}}, 22,
                              colour::kQuiet);
    // The offset of 220 is the quit button's 24 + 180 plus a gap of 16, so the two sit side by
    // side.
    built.replays = &PressButton(root, "Replays", BottomRight(220.0f, 24.0f, 180.0f, 56.0f), {-1, "Replays"},
                                 22, colour::kQuiet);
    OwnCaption(*built.replays, ShellCaption::Replays);
    // Placed above the solo button: it covers 98 to 162 over the centre, while that one ends at
    // 78.
    built.rejoin = &PressButton(root, "Rejoin", Centre(0.0f, 130.0f, 520.0f, 64.0f), {-1, "Rejoin"}, 26,
                                colour::kPlay, SOUNDNAME::ZSTARTGAME);
    OwnCaption(*built.rejoin, ShellCaption::RejoinOffer);
    // Hidden from the start, because the offer makes sense only once a held seat has been found;
    // the probe's callback shows it.
    built.rejoin->gameObject().SetActive(false);
    return built;
}
