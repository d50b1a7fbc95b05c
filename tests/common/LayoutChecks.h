#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

// Where the element at `path` ("Child" or "Child/Grandchild") under `parent` lies, in
// canvas units (its own scale included); a failure and an empty rectangle when missing.
inline engine::Rect PlacedRect(const engine::GameObject& parent, std::string_view path) {
    const engine::GameObject* o = &parent;
    size_t start = 0;
    while (o) {
        const size_t slash = path.find('/', start);
        o = o->FindChild(
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    EXPECT_NE(o, nullptr) << path;
    return o ? o->GetComponent<engine::RectTransform>()->canvasRect() : engine::Rect{};
}

// Every named element lies inside `parent` and none overlaps another.
inline void ExpectLaidOut(const engine::GameObject& parent, const std::vector<std::string>& names) {
    const engine::Rect outer = parent.GetComponent<engine::RectTransform>()->canvasRect();
    std::vector<engine::Rect> rects;
    for (const std::string& name : names) {
        rects.push_back(PlacedRect(parent, name));
        EXPECT_TRUE(outer.Encloses(rects.back(), 0.01f)) << parent.name() << ": " << name << " sticks out";
    }
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(rects[i].Overlaps(rects[j], 0.01f)) << names[i] << " and " << names[j];
}

}  // namespace testing_support
