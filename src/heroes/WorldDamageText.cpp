#include "heroes/WorldDamageText.h"

#include <cmath>

#include "base/numbers.h"
#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
const engine::Vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Vec4 kYellow{1.0f, 1.0f, 0.0f, 1.0f};
}  // namespace

void WorldDamageText::Awake() {
    // Every text goes after its second, whatever it was given to show.
    scene().Destroy(gameObject(), kLifeSeconds);
}

void WorldDamageText::Begin(engine::GameObject* pos, float up_index) {
    // The drift only changes where the text is drawn, so it comes from the cosmetic stream.
    Dir = random().cosmetic.Float(-kDriftRange, kDriftRange);
    UpIndex = up_index;
    Createpoint = pos;
}

void WorldDamageText::OnDamageText(int damage, engine::GameObject* pos, float up_index, float Colors) {
    Begin(pos, up_index);
    if (!txt) return;
    if (damage == 0) {
        txt->text = "Miss";
        txt->color = kGreen;
    } else if (Colors != 0.0f) {
        // A hit, tinted by its counter factor: 1 reads pale, larger factors redder.
        txt->text = base::Decimal(damage);
        txt->color = {0.7f, 2.0f - Colors, 2.0f - Colors, 1.0f};
    } else {
        // A heal arrives negative and reads positive.
        txt->text = base::Decimal(-static_cast<long long>(damage));
        txt->color = kGreen;
    }
}

void WorldDamageText::OnDamageText(const std::string& msg, engine::GameObject* pos, float up_index) {
    Begin(pos, up_index);
    if (!txt) return;
    txt->text = msg;
    txt->color = kYellow;
}

void WorldDamageText::SetDamageImage(int index) {
    if (!DamageIcon || index < 0 || index >= static_cast<int>(DamageImageArray.size())) return;
    DamageIcon->sprite = DamageImageArray[static_cast<size_t>(index)];
}

void WorldDamageText::LateUpdate() {
    // Once the followed hero is gone the text stays where it was last put.
    if (Createpoint) {
        const engine::Vec3 world =
            Createpoint->transform().position() + engine::Vec3(Dir, std::sin(UpIndex) + kRise, 0.0f);
        if (engine::Camera* camera = engine::Camera::Main(scene())) {
            const engine::Vec3 screen = camera->WorldToScreenPoint(world);
            if (auto* rect = gameObject().GetComponent<engine::RectTransform>())
                rect->SetScreenPosition({screen.x, screen.y});
        }
    }
    const float dt = time().delta_time;
    Dir += dt * Dir;
    UpIndex += dt * kBobSpeed;
}
