#pragma once
// The little Unicode knowledge text layout needs: UTF-8, a coarse script class per
// codepoint, clusters and where a line may break. Enough for our sixteen languages.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Bad UTF-8 becomes U+FFFD, one per bad byte, so a damaged string still shows something.
std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t cp);
std::string EncodeUtf8(std::u32string_view text);

enum class Script : unsigned char {
    Common,     // spaces, digits, punctuation: takes the script of its neighbours
    Inherited,  // combining marks: takes the script of the letter before
    Latin,
    Greek,
    Cyrillic,
    Thai,
    Han,        // ideographs, kana, CJK punctuation and full-width forms
    Hangul,
    Other,
};

Script ScriptOf(char32_t cp);
// ISO 15924 tag for shaping ("Latn", "Thai", ...).
const char* ScriptTag(Script script);

// Marks that belong to the letter before them (never a cluster or line start).
bool IsCombining(char32_t cp);
bool IsSpace(char32_t cp);

// True when a line may end between text[i - 1] and text[i] without a space there:
// between ideographs, Hangul syllables and Thai clusters, minding the punctuation that
// must not start or end a line. The rough rule used when the line breaker can't start.
bool CanBreakBetween(char32_t before, char32_t after);

}  // namespace engine
