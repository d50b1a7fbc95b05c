/*
 * Opens the windowed platform for a run, chosen at compile time with SDL ahead of the web, and
 * after the run turns the outcome of a requested screenshot into the process exit code.
 */
#include "scenes/GamePlatform.h"

#include <cstdio>

#include "engine/core/engine.h"

#ifdef NINEFOLD_WITH_SDL
#include "engine/platform/sdl/SdlPlatform.h"
#endif
#ifdef NINEFOLD_WITH_WEB
#include "engine/platform/web/WebPlatform.h"
#endif

std::unique_ptr<engine::Platform> MakeWindowPlatform(const GameOptions& options, std::string& error) {
#ifdef NINEFOLD_WITH_SDL
    engine::SdlPlatformSettings settings;
    settings.screenshot_path = options.screenshot;
    settings.screenshot_after = options.screenshot_after;
    // A run that takes a screenshot opens without audio.
    settings.audio = options.screenshot.empty();
    return engine::SdlPlatform::Open(std::move(settings), error);
#elif defined(NINEFOLD_WITH_WEB)
    (void)options;
    return engine::WebPlatform::Open(engine::WebPlatformSettings{}, error);
#else
    (void)options;
    // Null together with a filled error is how failure is reported; RunGame prints the text and
    // exits with 1.
    error = "this build has no window backend (SDL2 was not found)";
    return nullptr;
#endif
}

int ScreenshotExitCode(engine::Engine& engine, const GameOptions& options) {
    if (options.screenshot.empty()) return 0;
#ifdef NINEFOLD_WITH_SDL
    if (auto* window = dynamic_cast<engine::SdlPlatform*>(&engine.platform());
        window && window->screenshotWritten())
        return 0;
    // Only an empty error text means the run ended too early; with an error set, the result is
    // still 1 but this message is left out.
    if (auto* window = dynamic_cast<engine::SdlPlatform*>(&engine.platform());
        window && window->screenshotError().empty())
        std::fprintf(stderr,
                     "ninefold: the run ended before %g seconds of game time; no screenshot written\n",
                     options.screenshot_after);
#else
    (void)engine;
#endif
    return 1;
}
