#pragma once

namespace engine {
class Scene;
}

// Above everything else, even the loading screen.
inline constexpr int kTurnPhoneCanvasOrder = 200;

// The notice that asks to turn a phone held upright, hidden until it is (TurnPhoneNotice).
void BuildTurnPhoneNotice(engine::Scene& scene);
