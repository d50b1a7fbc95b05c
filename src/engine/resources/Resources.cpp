/*
 * Finds assets by path, trying the asset folder first and the registered tables second; prefabs
 * come from their table alone. Each load checks the path before using it as a key or a file name.
 * Files are looked for once per path and root, with hits kept in from_files and every attempt
 * noted in probed, while generators run on the first load that reaches them. Failures are logged
 * and end as nullptr, so a broken file falls through to the registered asset.
 */
#include "engine/resources/Resources.h"

#include <exception>
#include <utility>

#include "base/log.h"
#include "engine/core/engine.h"
#include "engine/resources/AssetFiles.h"
#include "engine/resources/ImageReader.h"
#include "engine/resources/WavReader.h"

namespace engine {

Resources::Resources(Engine& engine) : log_(engine.log()) {}

void Resources::SetAssetRoot(std::filesystem::path dir) {
    root_ = std::move(dir);
    // The probed sets must go along with the loaded files: a path that had no file under the old
    // root would otherwise never be looked for under the new one. Registered assets, generated
    // ones included, stay.
    sprites_.probed.clear();
    clips_.probed.clear();
    sprites_.from_files.clear();
    clips_.from_files.clear();
}

void Resources::Register(std::string path, SpritePtr sprite) {
    // The whole slot is replaced, so an earlier generator for this path, or what it made, is
    // dropped with it.
    sprites_.registered[std::move(path)] = {std::move(sprite), {}};
}
void Resources::Register(std::string path, AudioClipPtr clip) {
    clips_.registered[std::move(path)] = {std::move(clip), {}};
}
void Resources::Register(std::string path, PrefabRef prefab) {
    prefabs_.registered[std::move(path)] = {std::move(prefab), {}};
}
void Resources::RegisterSpriteGenerator(std::string path, SpriteGenerator make) {
    sprites_.registered[std::move(path)] = {nullptr, std::move(make)};
}
void Resources::RegisterClipGenerator(std::string path, ClipGenerator make) {
    clips_.registered[std::move(path)] = {nullptr, std::move(make)};
}
void Resources::RegisterPrefabGenerator(std::string path, PrefabGenerator make) {
    prefabs_.registered[std::move(path)] = {nullptr, std::move(make)};
}

bool Resources::CheckPath(std::string_view path, std::string_view kind) {
    if (IsSafeAssetPath(path)) return true;
    std::string shown;
    for (char c : path)
        shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    log_.Warning("Refused " + std::string(kind) + " path \"" + shown +
                 "\": it must stay inside the asset folder");
    return false;
}

template <class T>
std::shared_ptr<const T> Resources::FromRegistry(Table<T>& table, const std::string& path) {
    auto it = table.registered.find(path);
    if (it == table.registered.end()) return nullptr;
    // This reference survives a generator that registers other paths: an unordered_map may rehash
    // when it grows, but its elements stay where they are.
    Slot<T>& slot = it->second;
    if (slot.make) {
        // A generator runs once; what it made (or its failure) is kept.
        auto make = std::exchange(slot.make, {});
        // The slot's generator is already empty here, so a throw leaves `made` null for later
        // loads, and a generator that loads its own path gets nullptr instead of recursing without
        // end.
        try {
            slot.made = make();
        } catch (const std::exception& e) {
            log_.Error("Generating asset \"" + path + "\" failed: " + e.what());
        } catch (...) {
            log_.Error("Generating asset \"" + path + "\" failed");
        }
    }
    return slot.made;
}

SpritePtr Resources::SpriteFromFile(const std::string& path) {
    if (root_.empty()) return nullptr;
    if (auto it = sprites_.from_files.find(path); it != sprites_.from_files.end()) return it->second;
    // Successes were answered from from_files just above, so a path already in the set is one
    // whose file was missing or unusable. Giving up here spares the disk and keeps the warning to
    // one line.
    if (!sprites_.probed.insert(path).second) return nullptr;
    const std::filesystem::path file = root_ / (path + ".png");
    std::string error;
    auto bytes = ReadFileBytes(file, kMaxFileBytes, error);
    if (!bytes) {
        // An empty error means that there is simply no file, the normal case for registered
        // assets, so nothing is logged.
        if (!error.empty()) log_.Warning("Image file \"" + file.string() + "\" is not used: " + error);
        return nullptr;
    }
    auto texture = DecodeImage(*bytes, error);
    if (!texture) {
        log_.Warning("Image file \"" + file.string() + "\" is not used: " + error);
        return nullptr;
    }
    texture->name = path;
    texture->id = NewTextureId();
    auto sprite = std::make_shared<Sprite>();
    sprite->name = path;
    // The sprite covers the whole texture, with x and y left at 0. Its size has to be read before
    // the texture is moved from below.
    sprite->width = texture->width;
    sprite->height = texture->height;
    sprite->texture = std::make_shared<const Texture>(std::move(*texture));
    sprites_.from_files[path] = sprite;
    return sprite;
}

AudioClipPtr Resources::ClipFromFile(const std::string& path) {
    if (root_.empty()) return nullptr;
    if (auto it = clips_.from_files.find(path); it != clips_.from_files.end()) return it->second;
    if (!clips_.probed.insert(path).second) return nullptr;
    const std::filesystem::path file = root_ / (path + ".wav");
    std::string error;
    auto bytes = ReadFileBytes(file, kMaxFileBytes, error);
    if (!bytes) {
        if (!error.empty()) log_.Warning("Sound file \"" + file.string() + "\" is not used: " + error);
        return nullptr;
    }
    auto clip = DecodeWav(*bytes, error);
    if (!clip) {
        log_.Warning("Sound file \"" + file.string() + "\" is not used: " + error);
        return nullptr;
    }
    clip->name = path;
    auto shared = std::make_shared<const AudioClip>(std::move(*clip));
    clips_.from_files[path] = shared;
    return shared;
}

SpritePtr Resources::LoadSprite(std::string_view path) {
    if (!CheckPath(path, "sprite")) return nullptr;
    const std::string key(path);
    // Asking the file first is what lets it override a registered asset; the generator then does
    // not run at all.
    if (auto sprite = SpriteFromFile(key)) return sprite;
    return FromRegistry(sprites_, key);
}

AudioClipPtr Resources::LoadClip(std::string_view path) {
    if (!CheckPath(path, "sound")) return nullptr;
    const std::string key(path);
    if (auto clip = ClipFromFile(key)) return clip;
    return FromRegistry(clips_, key);
}

PrefabRef Resources::LoadPrefab(std::string_view path) {
    if (!CheckPath(path, "template")) return nullptr;
    return FromRegistry(prefabs_, std::string(path));
}

}  // namespace engine
