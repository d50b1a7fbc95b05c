#pragma once

#include <string>

namespace engine {

struct EngineConfig;

// The device's language as a locale name ("ko_KR.UTF-8", "de", "C"): the
// --lang override when given, else LC_ALL, LC_MESSAGES, LANG, else "".
std::string SystemLocale(const EngineConfig& config);

}  // namespace engine
