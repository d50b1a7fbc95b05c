#pragma once

#include <functional>

namespace engine {
class GameObject;
}

// How an effect template looks: the visual children and particle systems it adds to
// the effect's root. Each maker builds its meshes once; the look it returns reuses
// them for every copy. Strike and landing effects are placed at the struck hero's feet
// with no turn; missiles face the way they fly (+Z).
using EffectLook = std::function<void(engine::GameObject& root)>;

// Strike effects on a target.
EffectLook SlashLook();   // a white arc that flashes across the target, with sparks
EffectLook HealLook();    // green sparkles rising round the target, a ring at its feet
EffectLook BuffLook();    // golden rings rising up the target
EffectLook DebuffLook();  // a cloud of purple smoke

// Missiles.
EffectLook ArrowLook();         // a shaft with a steel head and fletching
EffectLook BombLook(bool big);  // a dark tumbling sphere with a sparking fuse
EffectLook BoltLook();          // a glowing orb that leaves a trail

// Where missiles land.
EffectLook ImpactLook();             // an arrow's hit: a quick flash and sparks
EffectLook ExplosionLook(bool big);  // a fireball with embers and smoke
EffectLook SparkLook();              // a bolt's burst of arcane sparks
