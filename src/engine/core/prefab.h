#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

// A template: a recipe that fills a fresh root object with its components and
// children. Every copy runs the recipe anew, so copies are independent and every
// reference a recipe wires up points into its own copy.
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
};

using PrefabRef = std::shared_ptr<const Prefab>;

inline PrefabRef MakePrefab(std::string name, std::function<void(GameObject&)> build) {
    return std::make_shared<const Prefab>(Prefab{std::move(name), std::move(build)});
}

}  // namespace engine
