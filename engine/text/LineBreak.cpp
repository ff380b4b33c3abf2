#include "engine/text/LineBreak.h"

#include <unicode/ubrk.h>
#include <unicode/utf16.h>

#include "engine/base/Log.h"
#include "engine/text/Unicode.h"

namespace engine {
namespace {

// The line breaker over the root locale: its rules carry the Thai dictionary and the
// Chinese and Japanese punctuation classes. Made once; null when the library has no data.
UBreakIterator* Breaker() {
    static UBreakIterator* breaker = [] {
        UErrorCode status = U_ZERO_ERROR;
        UBreakIterator* made = ubrk_open(UBRK_LINE, "", nullptr, 0, &status);
        if (U_FAILURE(status)) {
            LogError(std::string("[LineBreak] The line breaker cannot start (") + u_errorName(status) +
                     "); lines break at spaces and between CJK characters only");
            if (made) ubrk_close(made);
            return static_cast<UBreakIterator*>(nullptr);
        }
        return made;
    }();
    return breaker;
}

bool IsHangul(char32_t cp) { return ScriptOf(cp) == Script::Hangul; }

// Without the line breaker: after spaces, and between CJK and Thai characters.
std::vector<size_t> FallbackOpportunities(std::u32string_view text) {
    std::vector<size_t> out;
    for (size_t i = 1; i < text.size(); ++i)
        if ((IsSpace(text[i - 1]) && !IsSpace(text[i])) || CanBreakBetween(text[i - 1], text[i]))
            out.push_back(i);
    return out;
}

}  // namespace

std::vector<size_t> LineBreakOpportunities(std::u32string_view text) {
    if (text.size() < 2) return {};
    UBreakIterator* breaker = Breaker();
    if (!breaker) return FallbackOpportunities(text);

    // UTF-16 for the breaker, and the code point each of its units starts.
    std::u16string utf16;
    std::vector<size_t> cpAt;
    utf16.reserve(text.size());
    cpAt.reserve(text.size() + 1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t cp = text[i];
        if (cp > 0xFFFF) {
            utf16.push_back(static_cast<char16_t>(U16_LEAD(cp)));
            utf16.push_back(static_cast<char16_t>(U16_TRAIL(cp)));
            cpAt.push_back(i);
            cpAt.push_back(i);
        } else {
            utf16.push_back(static_cast<char16_t>(cp));
            cpAt.push_back(i);
        }
    }
    cpAt.push_back(text.size());

    UErrorCode status = U_ZERO_ERROR;
    ubrk_setText(breaker, reinterpret_cast<const UChar*>(utf16.data()), static_cast<int32_t>(utf16.size()),
                 &status);
    if (U_FAILURE(status)) return FallbackOpportunities(text);

    std::vector<size_t> out;
    for (int32_t at = ubrk_following(breaker, 0); at != UBRK_DONE && at < static_cast<int32_t>(utf16.size());
         at = ubrk_next(breaker)) {
        const size_t i = cpAt[static_cast<size_t>(at)];
        if (i == 0 || i >= text.size()) continue;
        // Korean words stay whole: a line ends only at a space there.
        if (!IsSpace(text[i - 1]) && (IsHangul(text[i - 1]) || IsHangul(text[i]))) continue;
        if (IsCombining(text[i])) continue;
        out.push_back(i);
    }
    // The breaker holds a pointer to our buffer; leave it on nothing.
    ubrk_setText(breaker, nullptr, 0, &status);
    return out;
}

}  // namespace engine
