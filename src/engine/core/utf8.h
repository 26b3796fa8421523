#pragma once

#include <string>
#include <string_view>

namespace sb {

// Bytes that are not well-formed UTF-8 each become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace sb
