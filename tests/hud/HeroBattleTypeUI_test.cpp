/*
 * Checks that the type label turns an attack or defence class into a name and a picture loaded by
 * path, and that free text can be set directly.
 */
#include "hud/HeroBattleTypeUI.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/support/battle_world.h"

namespace {

using hud_support::BattleWorld;
using hud_support::SpriteNamed;

TEST(HeroBattleTypeUI, ShowsTheClassNameAndPicture) {
    BattleWorld world{{.hud = false}};
    // The path is A for attack or D for defence, followed by the class number: SIEGE loads A3 and
    // HEAVY loads D2. D0 is left unregistered while A0 exists, so LIGHT must end with no picture;
    // a mixed-up letter would find A0, and a skipped update would keep D2.
    for (const char* path : {"TypeIcon/A3", "TypeIcon/D2", "TypeIcon/A0"})
        world.resources().Register(path, SpriteNamed(path));
    engine::GameObject& o = world.scene().CreateGameObject("Type");
    auto& label = o.AddComponent<HeroBattleTypeUI>();
    label.TypeName = &world.scene().CreateGameObject("Name", &o).AddComponent<engine::Text>();
    label.TypeImage = &world.scene().CreateGameObject("Image", &o).AddComponent<engine::Image>();

    label.OnSetting(HEROATTACKTYPE::SIEGE);
    EXPECT_EQ(label.TypeName->text, "Siege");
    EXPECT_EQ(label.TypeImage->sprite->name, "TypeIcon/A3");
    label.OnSetting(HERODEFFENCETYPE::HEAVY);
    EXPECT_EQ(label.TypeName->text, "Heavy");
    EXPECT_EQ(label.TypeImage->sprite->name, "TypeIcon/D2");
    // The armour class 0 and the attack class 0 are different pictures.
    label.OnSetting(HERODEFFENCETYPE::LIGHT);
    EXPECT_EQ(label.TypeName->text, "Light");
    EXPECT_EQ(label.TypeImage->sprite, nullptr);
    label.OnUiSetting("free text", nullptr);
    EXPECT_EQ(label.TypeName->text, "free text");
}

}  // namespace
