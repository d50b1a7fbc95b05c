#include "scenes/battle/DamageTextRecipe.h"

#include <array>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "heroes/WorldDamageText.h"
#include "scenes/ShellWidgets.h"

namespace {

// Stand-in colours of the seven pictures, by picture number.
const std::array<engine::Vec4, 7> kIconTints = {{
    {1.0f, 0.55f, 0.2f, 1.0f},  // physical
    {0.7f, 0.4f, 1.0f, 1.0f},   // magical
    {0.9f, 0.9f, 0.9f, 1.0f},   // even
    {0.3f, 0.95f, 0.4f, 1.0f},  // heal
    {0.5f, 0.5f, 0.5f, 1.0f},   // unused
    {0.6f, 0.1f, 0.1f, 1.0f},   // damage over time
    {1.0f, 0.9f, 0.2f, 1.0f},   // skill name
}};

const engine::Vec4 kRim{0.0f, 0.0f, 0.0f, 0.95f};

}  // namespace

engine::PrefabRef MakeDamageTextTemplate() {
    return engine::MakePrefab("WorldDamageText", [](engine::GameObject& root) {
        auto& rect = root.AddComponent<engine::RectTransform>();
        rect.sizeDelta = {kDamageTextSize.x, kDamageTextSize.y};
        auto& text = root.AddComponent<WorldDamageText>();
        for (size_t i = 0; i < kIconTints.size(); ++i)
            text.DamageImageArray.push_back(
                shellui::PictureOr(root.engine(), "DamageIcon/" + std::to_string(i), kIconTints[i]));

        // The picture ends just left of the centre, so the number starts where the hero is.
        engine::Image& icon = shellui::Picture(
            root, "DamageIcon", shellui::BottomLeft(88.0f, 6.0f, 40.0f, 40.0f), shellui::colour::kPicture);
        text.DamageIcon = &icon;
        engine::Text& label = shellui::Label(root, "txt", shellui::BottomLeft(132.0f, 0.0f, 148.0f, 52.0f),
                                             34, engine::TextAnchor::MiddleLeft);
        // A dark rim as thick as the glyphs allow keeps the number clear over bright ground.
        label.outline = true;
        label.outlineColor = kRim;
        // A skill's name floats on one line, never broken inside a word ("Poisoning",
        // "My defense Up"); a long one reaches past the box to the right.
        label.wrap = false;
        text.txt = &label;
    });
}
