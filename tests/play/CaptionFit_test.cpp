// Every caption of the lobby and battle screens measured with the game's own font, in
// each of the seven languages: it fits its box on whole words, wrapping only where the
// box has room for more than one line.
#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "content/texts/LanguageTables.h"
#include "content/texts/ShellCaptions.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/gl/GlyphCache.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/TtfFontFace.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "scenes/BattleScene.h"
#include "scenes/LobbyScene.h"
#include "shell/LanguaageSetAddtext.h"
#include "shell/LanguaageSettext.h"
#include "shell/ShellCaptionText.h"

namespace {

constexpr const char* kFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// The caption a label takes when it starts, in `table`; none for a label without one.
std::optional<std::string> CaptionOf(const engine::GameObject& o, LanguageTable table) {
    // The first component found decides the caption. An object with none of the three yields
    // nullopt, which CheckScene skips.
    if (const auto* set = o.GetComponent<LanguaageSettext>())
        return std::string(MessageText(table, set->index));
    // This kind joins the table's message and the component's own msgText, so the width measured
    // covers both parts.
    if (const auto* add = o.GetComponent<LanguaageSetAddtext>())
        return std::string(MessageText(table, add->index)) + add->msgText;
    if (const auto* own = o.GetComponent<ShellCaptionText>())
        return std::string(LocalCaption(own->caption, table));
    return std::nullopt;
}

// Names from the root down, joined by slashes: a Label under Panel under Canvas gives
// "Canvas/Panel/Label", which tells apart labels of the same name in a failure message.
std::string PathOf(const engine::GameObject& o) {
    std::string path = o.name();
    for (const engine::GameObject* p = o.parent(); p; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

// One run per language table. The glyph cache outlives the engine that CheckScene builds, because
// the engine's text metrics keep a raw pointer to it.
class CaptionFit : public ::testing::TestWithParam<LanguageTable> {
  protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        std::string error;
        glyphs = engine::OpenTtfGlyphs(kFont, engine::FontFaceFor(std::string(LanguageTableKey(GetParam()))),
                                       error);
        // A fatal failure here keeps the test body from running, so CheckScene may use the cache
        // without a null check.
        ASSERT_TRUE(glyphs) << error << " (scripts/setup installs fonts-noto-cjk)";
    }
    void TearDown() override {
        // The font has to be closed while SDL_ttf is still initialised; left to the member's
        // destructor, it would close after TTF_Quit.
        glyphs.reset();
        TTF_Quit();
    }

    // Builds a scene the way the game does, lets it start, and checks every caption in it.
    void CheckScene(const std::function<void(engine::Scene&)>& build) {
        // Declared before the engine, so the folder is destroyed after it.
        testing_support::TempFolder profile;
        engine::EngineConfig config;
        config.profile_dir = profile.Path().string();
        config.language = std::string(LanguageTableKey(GetParam()));
        engine::Engine engine(config);
        auto& metrics = engine.Service<engine::TextMetrics>();
        engine::GlyphCache* font = glyphs.get();
        // Replaces the engine's text measuring before the scene is built, so layout already uses
        // the real font's widths.
        metrics.SetWidthFunction(
            [font](std::string_view text, float size) { return font->Width(text, size); });
        metrics.SetLineHeightFactor(font->LineHeightFactor());
        build(engine.scene());
        for (int i = 0; i < 3; ++i)
            engine.RunFrame();

        int checked = 0;
        // Depth-first walk with an explicit stack. It does not ask whether an object is active, so
        // captions in closed windows are measured too.
        std::vector<const engine::GameObject*> open;
        for (const auto& root : engine.scene().roots())
            open.push_back(root.get());
        while (!open.empty()) {
            const engine::GameObject* o = open.back();
            open.pop_back();
            for (const auto& child : o->children())
                open.push_back(child.get());
            auto* text = o->GetComponent<engine::Text>();
            const std::optional<std::string> caption = CaptionOf(*o, GetParam());
            if (!text || !caption || caption->empty() || !text->rectTransform()) continue;
            ++checked;
            // The caption is put in only for measuring and the old text restored below, so one
            // label's check does not alter the scene for the next.
            const std::string before = text->text;
            text->text = *caption;
            const engine::Rect box = text->rectTransform()->rect();
            const engine::Vec2 need = text->LaidOutSize();
            const float one_line =
                metrics.LineHeight(static_cast<float>(text->shownFontSize())) * text->lineSpacing;
            // Half a unit of slack absorbs rounding: a box 100 wide accepts 100.5. EXPECT lets the
            // walk go on, so one run lists every caption that overflows.
            EXPECT_LE(need.x, box.width + 0.5f)
                << PathOf(*o) << ": \"" << *caption << "\" is " << need.x << " wide in " << box.width;
            // A box lower than its line may still hold one line. With lines of 24, a box 20 high
            // allows 24.5, so a second line at 48 fails; a box 50 high takes both.
            EXPECT_LE(need.y, std::max(box.height, one_line) + 0.5f)
                << PathOf(*o) << ": \"" << *caption << "\" takes " << need.y << " in " << box.height;
            text->text = before;
        }
        // Without this floor, a scene that built no captions would pass with nothing measured.
        EXPECT_GT(checked, 10);
    }

    std::unique_ptr<engine::GlyphCache> glyphs;
};

TEST_P(CaptionFit, LobbyCaptionsFitTheirBoxes) {
    CheckScene([](engine::Scene& scene) { BuildLobbyScene(scene, LobbySceneOptions{}); });
}

TEST_P(CaptionFit, BattleCaptionsFitTheirBoxes) {
    CheckScene([](engine::Scene& scene) { BuildBattleScene(scene, BattleSceneOptions{}); });
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionFit, ::testing::ValuesIn(kLanguageTables),
                         [](const ::testing::TestParamInfo<LanguageTable>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so a key like "a-b" becomes "a_b".
                             std::string key(LanguageTableKey(info.param));
                             for (char& c : key)
                                 if (c == '-') c = '_';
                             return key;
                         });

}  // namespace
