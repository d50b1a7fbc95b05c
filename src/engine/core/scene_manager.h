#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Scene;

// Progress of an asynchronous scene load, 0 to 1; done once the new scene is live.
struct AsyncLoad {
    std::string scene;
    float progress = 0.0f;
    bool isDone = false;
};

// Scenes registered by name with a builder; the order of registration is the
// build index. A switch happens at the end of a frame: the old scene's objects are
// destroyed (OnDisable, OnDestroy) before the new scene's Awake.
class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;
    int BuildIndexOf(std::string_view name) const;
    std::string NameOf(int build_index) const;

    // Switches at the end of the current frame.
    void LoadScene(std::string_view name);
    void LoadScene(int build_index);
    // Loads over a few frames, reporting progress, then switches.
    std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
    // Switches now (program start, tests).
    void LoadImmediately(std::string_view name);

    Scene& active() { return *active_; }
    // Scenes switched to since start; lets a service notice a scene change.
    uint64_t switchCount() const { return switches_; }
    // Called by the engine at the end of every frame.
    void ProcessPending();
    // Destroys the live scene (shutdown).
    void Shutdown();

  private:
    void SwitchTo(int index);

    Engine& engine_;
    std::vector<std::pair<std::string, Builder>> scenes_;
    std::unique_ptr<Scene> active_;
    int pending_ = -1;
    std::shared_ptr<AsyncLoad> async_;
    int async_index_ = -1;
    uint64_t switches_ = 0;
};

}  // namespace engine
