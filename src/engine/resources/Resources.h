#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/prefab.h"
#include "engine/resources/assets.h"

namespace base {
class Log;
}  // namespace base

namespace engine {

class Engine;

// Assets by path ("SOUND/ZCLICK", "HeroIcon/3", "BGM/0", "BackGround/1").
//
// Content registers what it has, either made already or as a generator that makes the
// asset on its first load. A file under the asset folder with the same path wins over
// anything registered: `<root>/<path>.png` for a sprite, `<root>/<path>.wav` for a clip.
// A load returns the same asset every time; a missing path gives nullptr. A file that
// cannot be read gives one log line and then counts as absent (the registered asset, if
// any, is used instead). Paths that would leave the asset folder are refused.
class Resources {
  public:
    using SpriteGenerator = std::function<SpritePtr()>;
    using ClipGenerator = std::function<AudioClipPtr()>;
    using PrefabGenerator = std::function<PrefabRef()>;

    // Files larger than this are not read.
    static constexpr size_t kMaxFileBytes = 64u << 20;

    explicit Resources(Engine& engine);
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // Where asset files are looked up; empty (the default) means no files. Changing it
    // forgets every file already loaded.
    void SetAssetRoot(std::filesystem::path dir);
    const std::filesystem::path& assetRoot() const { return root_; }

    // Registering a path again replaces what it held (a loaded asset stays cached only
    // if it came from a file).
    void Register(std::string path, SpritePtr sprite);
    void Register(std::string path, AudioClipPtr clip);
    void Register(std::string path, PrefabRef prefab);
    void RegisterSpriteGenerator(std::string path, SpriteGenerator make);
    void RegisterClipGenerator(std::string path, ClipGenerator make);
    void RegisterPrefabGenerator(std::string path, PrefabGenerator make);

    SpritePtr LoadSprite(std::string_view path);
    AudioClipPtr LoadClip(std::string_view path);
    PrefabRef LoadPrefab(std::string_view path);

    // A fresh texture id for the renderer's cache; generators use it too.
    uint64_t NewTextureId() { return next_texture_id_++; }

  private:
    template <class T>
    struct Slot {
        std::shared_ptr<const T> made;
        std::function<std::shared_ptr<const T>()> make;
    };
    template <class T>
    struct Table {
        std::unordered_map<std::string, Slot<T>> registered;
        std::unordered_map<std::string, std::shared_ptr<const T>> from_files;
        std::unordered_set<std::string> probed;  // paths whose file was looked for
    };

    bool CheckPath(std::string_view path, std::string_view kind);
    template <class T>
    std::shared_ptr<const T> FromRegistry(Table<T>& table, const std::string& path);
    SpritePtr SpriteFromFile(const std::string& path);
    AudioClipPtr ClipFromFile(const std::string& path);

    base::Log& log_;
    std::filesystem::path root_;
    Table<Sprite> sprites_;
    Table<AudioClip> clips_;
    Table<Prefab> prefabs_;
    uint64_t next_texture_id_ = 1;
};

}  // namespace engine
