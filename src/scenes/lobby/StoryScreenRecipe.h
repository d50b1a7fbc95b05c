#pragma once

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class StoryEventText;

// The story introduction over the whole screen: one line of dialogue in the middle;
// a tap anywhere shows the next, and the step after the last loads the lobby.
struct StoryScreen {
    engine::GameObject* window = nullptr;  // hidden until the story button shows it
    StoryEventText* story = nullptr;
    engine::Button* tap = nullptr;  // the whole screen
};

StoryScreen BuildStoryScreen(engine::GameObject& canvas);
