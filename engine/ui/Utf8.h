// UTF-8 to code points for the text renderers. Malformed bytes become U+FFFD
// (one per bad byte) so a broken string still draws and never reads past its end.
#pragma once

#include <string>
#include <string_view>

namespace eng {

std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t codepoint);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace eng
