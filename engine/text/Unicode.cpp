/*
 * Converts between UTF-8 and codepoints and answers, from fixed codepoint ranges, which script a
 * character is in and whether a line may break beside it. ScriptOf rests on the range tests, and
 * CanBreakBetween combines ScriptOf with the two punctuation sets. The functions keep no state, so
 * they can be called in any order.
 */
#include "engine/text/Unicode.h"

#include <algorithm>

namespace engine {

std::u32string DecodeUtf8(std::string_view text) {
    // Smallest codepoint that needs each sequence length, indexed by the number of continuation
    // bytes. C0 80 decodes to 0, which is below 0x80, and is refused as overlong.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        char32_t cp = 0;
        if (c < 0x80) { cp = c; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
        else { out.push_back(0xFFFD); ++i; continue; }
        // Checked before any continuation byte is read, so a sequence cut off at the end of the
        // text is never read past.
        bool ok = i + extra < text.size();
        // Each continuation byte adds six bits: E4 B8 AD starts as 4, becomes 0x138 and ends as
        // U+4E2D.
        for (size_t k = 1; ok && k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not text.
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so good text after a broken sequence survives: E4 B8
            // 41 gives two U+FFFD and then the letter A.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Writes the shortest form, so U+00E9 becomes C3 A9. The codepoint is not checked; surrogates and
// values past U+10FFFF are the caller's to keep out.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) AppendUtf8(out, cp);
    return out;
}

namespace {

bool In(char32_t cp, char32_t lo, char32_t hi) { return cp >= lo && cp <= hi; }

// Covers far more than ideographs, because kana, CJK punctuation and full-width forms are to share
// a font run and break rules with them.
bool IsHan(char32_t cp) {
    return In(cp, 0x2E80, 0x2FDF) || In(cp, 0x3000, 0x303F) || In(cp, 0x3040, 0x30FF) ||
           In(cp, 0x31C0, 0x31FF) || In(cp, 0x3200, 0x32FF) || In(cp, 0x3400, 0x4DBF) ||
           In(cp, 0x4E00, 0x9FFF) || In(cp, 0xF900, 0xFAFF) || In(cp, 0xFE30, 0xFE4F) ||
           In(cp, 0xFF00, 0xFFEF) || In(cp, 0x20000, 0x3FFFF);
}

bool IsHangul(char32_t cp) {
    return In(cp, 0x1100, 0x11FF) || In(cp, 0x3130, 0x318F) || In(cp, 0xA960, 0xA97F) ||
           In(cp, 0xAC00, 0xD7FF);
}

// Kinsoku: these never start a line.
constexpr std::u32string_view kNoBreakBefore =
    U")]},.!?:;%\u00BB\u2019\u201D\u2026\u3001\u3002\u3009\u300B\u300D\u300F\u3011\u3015\u3017"
    U"\u3019\u301F\u3005\u303B\u309B\u309C\u309D\u309E\u30FB\u30FC\u30FD\u30FE"
    U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095\u3096"
    U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6"
    U"\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D\uFF60"
    // Thai vowels that follow their consonant, and the repetition mark.
    U"\u0E30\u0E32\u0E33\u0E45\u0E46";

// ... and these never end one.
constexpr std::u32string_view kNoBreakAfter =
    U"([{\u00AB\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301D"
    U"\uFF08\uFF3B\uFF5B\uFF5F"
    // Thai vowels written before their consonant.
    U"\u0E40\u0E41\u0E42\u0E43\u0E44";

bool Contains(std::u32string_view set, char32_t cp) {
    return set.find(cp) != std::u32string_view::npos;
}

// Scripts written without a space at each place a line may end.
bool BreaksByCharacter(char32_t cp) {
    const Script s = ScriptOf(cp);
    return s == Script::Han || s == Script::Hangul || s == Script::Thai;
}

}  // namespace

// Besides accents this takes in the zero-width joiner and non-joiner, variation selectors, kana
// voicing marks and the Thai vowels and tone marks set above or below a consonant.
bool IsCombining(char32_t cp) {
    return In(cp, 0x0300, 0x036F) || In(cp, 0x0483, 0x0489) || In(cp, 0x1AB0, 0x1AFF) ||
           In(cp, 0x1DC0, 0x1DFF) || In(cp, 0x20D0, 0x20FF) || In(cp, 0xFE00, 0xFE0F) ||
           In(cp, 0xFE20, 0xFE2F) || cp == 0x200C || cp == 0x200D || In(cp, 0x3099, 0x309A) ||
           cp == 0x0E31 || In(cp, 0x0E34, 0x0E3A) || In(cp, 0x0E47, 0x0E4E) ||
           In(cp, 0xE0100, 0xE01EF);
}

// The no-break space U+00A0 and line feeds are not counted as spaces.
bool IsSpace(char32_t cp) {
    return cp == U' ' || cp == U'\t' || cp == 0x3000 || In(cp, 0x2000, 0x200A) || cp == 0x200B;
}

Script ScriptOf(char32_t cp) {
    // Comes first so that marks inside the later ranges become Inherited. Thai marks are let
    // through and stay Thai like their consonants.
    if (IsCombining(cp) && !In(cp, 0x0E00, 0x0E7F)) return Script::Inherited;
    if (cp < 0x80) {
        // Setting bit 0x20 folds capitals onto small letters: A (0x41) becomes 0x61 and passes,
        // while @ (0x40) becomes 0x60 and doesn't.
        return ((cp | 0x20) >= 'a' && (cp | 0x20) <= 'z') ? Script::Latin : Script::Common;
    }
    // The multiplication and division signs sit among the accented letters but are symbols.
    if (In(cp, 0x00C0, 0x024F) && cp != 0x00D7 && cp != 0x00F7) return Script::Latin;
    if (cp == 0x00AA || cp == 0x00BA) return Script::Latin;
    if (In(cp, 0x0250, 0x02AF) || In(cp, 0x1E00, 0x1EFF) || In(cp, 0x2C60, 0x2C7F) ||
        In(cp, 0xA720, 0xA7FF) || In(cp, 0xFB00, 0xFB06))
        return Script::Latin;
    if (In(cp, 0x0370, 0x03FF) || In(cp, 0x1F00, 0x1FFF)) return Script::Greek;
    if (In(cp, 0x0400, 0x052F) || In(cp, 0x1C80, 0x1C8F) || In(cp, 0x2DE0, 0x2DFF) ||
        In(cp, 0xA640, 0xA69F))
        return Script::Cyrillic;
    // The baht sign is in the Thai block but is used like any currency sign.
    if (In(cp, 0x0E00, 0x0E7F)) return cp == 0x0E3F ? Script::Common : Script::Thai;
    if (IsHangul(cp)) return Script::Hangul;
    // The ideographic space and full-width digits still read as CJK text.
    if (IsHan(cp)) return Script::Han;
    if (cp < 0x0370 || In(cp, 0x2000, 0x2BFF) || In(cp, 0xFE50, 0xFE6F) || cp == 0xFFFD ||
        In(cp, 0x1F000, 0x1FAFF))
        return Script::Common;
    return Script::Other;
}

// The tags are string literals, so the pointer stays good for the life of the program and a
// TextPiece can simply keep it.
const char* ScriptTag(Script script) {
    switch (script) {
        case Script::Latin: return "Latn";
        case Script::Greek: return "Grek";
        case Script::Cyrillic: return "Cyrl";
        case Script::Thai: return "Thai";
        case Script::Han: return "Hani";
        case Script::Hangul: return "Hang";
        case Script::Common:
        case Script::Inherited: return "Zyyy";
        case Script::Other: return "Zzzz";
    }
    return "Zzzz";
}

bool CanBreakBetween(char32_t before, char32_t after) {
    // Places next to a space get false here, as this rule only answers for breaks without one.
    if (IsCombining(after) || IsSpace(before) || IsSpace(after)) return false;
    // One such side is enough: a Latin letter next to an ideograph may be split, two Latin letters
    // may not.
    if (!BreaksByCharacter(before) && !BreaksByCharacter(after)) return false;
    // An ideograph followed by U+3002, the ideographic full stop, stays with it, and an opening
    // bracket stays with what comes after it.
    return !Contains(kNoBreakBefore, after) && !Contains(kNoBreakAfter, before);
}

}  // namespace engine
