#pragma once

#include <string>
#include <string_view>

namespace Korvid {

// Decodes received bytes as UTF-8 text: well-formed input is returned as it is; every maximal
// ill-formed subsequence becomes one U+FFFD, so the text handed to the game is always valid UTF-8.
std::string DecodeUtf8(std::string_view bytes);

}  // namespace Korvid
