#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/RegisterGeneratedArt.h"
#include "engine/core/engine.h"
#include "engine/resources/Resources.h"

namespace content_test {

// Drawing the pictures takes a while in a sanitised build: a suite shares one engine
// with the generated art registered, made when the suite starts.
class GeneratedArtTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine_ = std::make_unique<engine::Engine>();
        RegisterGeneratedArt(engine_->Service<engine::Resources>());
    }
    static void TearDownTestSuite() { engine_.reset(); }

    static engine::SpritePtr Load(const std::string& path) {
        return engine_->Service<engine::Resources>().LoadSprite(path);
    }

    static inline std::unique_ptr<engine::Engine> engine_;
};

}  // namespace content_test
