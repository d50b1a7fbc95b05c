/*
 * Builds the hidden ranking window with two lists side by side, and the prefab for one entry of
 * them. The builder leaves the lists empty: RankingWindowManager receives the two parents and the
 * entry template. A ServerWaitNotice on the panel watches the manager's answered flag and the
 * lists' child counts through callbacks. Its retry callback asks the manager for the rankings
 * again after a delay, so notice and manager meet only in the lambdas set here.
 */
#include "scenes/lobby/RankingWindowRecipe.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "scenes/ShellWidgets.h"
#include "shell/RankingWindowManager.h"
#include "shell/Rankingbtn.h"
#include "shell/ServerWaitNotice.h"

namespace {
constexpr int kTitleMsg = 2;
constexpr int kTopMsg = 4;
constexpr int kAroundMsg = 5;
constexpr float kListWidth = 460.0f;
// Ten entries with the 4-unit spacing of the list take 10 * 42 + 9 * 4 = 456 units, just inside
// the list height of 460.
constexpr float kEntryHeight = 42.0f;
constexpr float kRetryRequestDelay = 2.5f;
}  // namespace

engine::PrefabRef MakeRankingEntry() {
    return engine::MakePrefab("RankingEntry", [](engine::GameObject& root) {
        using namespace shellui;
        root.AddComponent<engine::RectTransform>().sizeDelta = {kListWidth, kEntryHeight};
        // The backdrop does not take the pointer, since an entry has nothing to click.
        RowBackdrop(root, colour::kSlot).raycastTarget = false;
        auto& entry = root.AddComponent<Rankingbtn>();
        entry.RankImage = &Picture(root, "RankImage", MiddleLeft(6.0f, 0.0f, 34.0f, 34.0f), colour::kPicture);
        engine::Text& name =
            Label(root, "NameText", MiddleLeft(50.0f, 0.0f, kListWidth - 60.0f, kEntryHeight), 20,
                  engine::TextAnchor::MiddleLeft);
        // Stays readable on the yellow of the player's own entry; names are shown as typed.
        name.outline = true;
        name.richText = false;
        entry.NameText = &name;
    });
}

RankingWindow BuildRankingWindow(engine::GameObject& canvas) {
    using namespace shellui;
    engine::Scene::BuildScope scope(canvas.scene());
    RankingWindow built;
    engine::GameObject& panel = ModalWindow(canvas, "RankingWindow", Centre(0.0f, 0.0f, 1040.0f, 620.0f));
    engine::GameObject& window = *panel.parent();
    built.window = &window;
    auto& manager = window.AddComponent<RankingWindowManager>();
    built.manager = &manager;

    WindowTitle(panel, TopCentre(0.0f, 20.0f, 600.0f, 44.0f), kTitleMsg);
    built.close = &CloseButton(panel, window);

    MessageLabel(panel, "TopHeader", TopLeft(40.0f, 84.0f, kListWidth, 36.0f), kTopMsg, 22,
                 engine::TextAnchor::MiddleLeft, {}, colour::kGold);
    MessageLabel(panel, "AroundHeader", TopRight(40.0f, 84.0f, kListWidth, 36.0f), kAroundMsg, 22,
                 engine::TextAnchor::MiddleLeft, {}, colour::kGold);
    const std::array<Box, 2> boxes = {TopLeft(40.0f, 130.0f, kListWidth, 460.0f),
                                      TopRight(40.0f, 130.0f, kListWidth, 460.0f)};
    for (size_t i = 0; i < boxes.size(); ++i) {
        // A sunken frame a little larger than the list, under it.
        Box frame = boxes[i];
        // Half of the growth below goes into the offset, because a box is placed by its corner.
        // The left list spans 40 to 500, so its frame spans 30 to 510; the right one is anchored
        // at the right edge and moves outwards by +10 instead.
        frame.offset += engine::Vec2(boxes[i].corner.x > 0.5f ? 10.0f : -10.0f, 6.0f);
        frame.size += engine::Vec2(20.0f, 12.0f);
        engine::GameObject& inset =
            Panel(panel, i == 0 ? "TopListFrame" : "AroundListFrame", frame, colour::kSlot);
        inset.GetComponent<engine::Image>()->raycastTarget = false;
        engine::GameObject& list = Element(panel, i == 0 ? "TopList" : "AroundList", boxes[i]);
        list.AddComponent<engine::VerticalLayoutGroup>().spacing = 4.0f;
        // Index 0 is the top list and index 1 the list around the player, in the manager as well
        // as in the returned struct.
        manager.RankPar[i] = &list;
        built.lists[i] = &list;
    }
    manager.EntryTemplate = MakeRankingEntry();

    // Over the lists while they are empty: what the window waits for, or why nothing comes.
    auto& notice = panel.AddComponent<ServerWaitNotice>();
    notice.waiting = ShellCaption::RankingsWaiting;
    notice.failed = ShellCaption::RankingsUnreachable;
    notice.lobby_server = true;
    notice.Status =
        &Label(panel, "Status", Centre(0.0f, 10.0f, 860.0f, 120.0f), 24, engine::TextAnchor::MiddleCenter);
    notice.Status->outline = true;
    notice.Status->richText = false;  // the address is shown as given
    engine::Button& retry = PressButton(panel, "Retry", Centre(0.0f, -110.0f, 260.0f, 60.0f), {-1, "Retry"});
    OwnCaption(retry, ShellCaption::Retry);
    notice.RetryBtn = &retry.gameObject();
    engine::Ref<RankingWindowManager> manager_ref(&manager);
    // Without a manager this reports that no answer has come.
    notice.answered = [manager_ref] { return manager_ref && manager_ref->answered; };
    // The array of pointers is copied into the lambda, because built is a local that ends with
    // this function. Both lists must be without children; one entry in either makes this false.
    notice.answered_empty = [lists = built.lists] {
        return lists[0] && lists[1] && lists[0]->childCount() == 0 && lists[1]->childCount() == 0;
    };
    // The new connection checks its version 1.5 s after it opens; the request follows.
    notice.on_retry = [manager_ref] {
        if (!manager_ref) return;
        // The flag is cleared before the request is scheduled. InvokeRankSend is named by a
        // string, so renaming the method means changing it here too.
        manager_ref->SencCheck = false;
        manager_ref->Invoke("InvokeRankSend", kRetryRequestDelay);
    };
    engine::Ref<ServerWaitNotice> notice_ref(&notice);
    // The click goes through the notice's Retry and not straight to on_retry, so the notice takes
    // part in each new attempt.
    retry.onClick.AddListener([notice_ref] {
        if (notice_ref) notice_ref->Retry();
    });
    built.notice = &notice;
    built.retry = &retry;
    window.SetActive(false);
    return built;
}
