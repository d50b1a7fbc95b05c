#pragma once

#include <functional>
#include <string>

namespace rules {

// The language table's lookup: message number -> text in the current language.
// Tables take it as an argument so they stay free of any language component.
using MessageLookup = std::function<std::string(int msg)>;

}  // namespace rules
