/*
 * Resolves the locale name by precedence, treating an environment variable that is set but empty
 * as unset and trying the next.
 */
#include "engine/core/locale.h"

#include <cstdlib>

#include "engine/core/engine.h"

namespace engine {

std::string SystemLocale(const EngineConfig& config) {
    if (!config.language.empty()) return config.language;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return {};
}

}  // namespace engine
