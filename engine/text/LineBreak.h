#pragma once
// Where a line of text may end, by the rules of its script: after spaces; Thai between
// dictionary words; Korean only at spaces; Chinese and Japanese between characters, but
// never before a closing mark or small kana nor after an opening one.
#include <string_view>
#include <vector>

namespace engine {

// Indices i (0 < i < text.size(), ascending) at which a new line may start in one
// paragraph (text without line feeds). Spaces before a break stay on the line above.
std::vector<size_t> LineBreakOpportunities(std::u32string_view text);

}  // namespace engine
