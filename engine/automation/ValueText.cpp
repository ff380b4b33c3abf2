/*
 * Turns script text into a typed StoredValue, prints one for messages and compares two.
 * ValueFromText tries the narrow forms first, so what fails as quoted text, bool, int and decimal
 * ends up as plain text and no input is refused. ValuesMatch then lets ints and floats meet as
 * doubles, while other types must be equal in type and value.
 */
#include "engine/automation/ValueText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace engine {

namespace {

// from_chars takes no leading plus, so it is stepped over first. The whole text must be used up.
// 3000000000 overflows int, fails here and goes on to become a float.
bool IsWholeNumber(std::string_view t, int& out) {
    const char* begin = t.data();
    const char* end = t.data() + t.size();
    if (begin != end && *begin == '+') ++begin;
    auto [p, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && p == end && begin != end;
}

bool IsDecimal(std::string_view t, float& out) {
    if (t.empty()) return false;
    // Only plain decimals: "nan" or "inf" in a script are more likely text than numbers.
    for (char c : t)
        if (!(std::isdigit((unsigned char)c) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
    // strtod needs a terminating zero, which a string_view does not promise.
    const std::string s(t);
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (!end || *end != '\0' || end == s.c_str()) return false;
    out = float(v);
    // 1e39 fits a double but not a float, so it is refused here and stays text.
    return std::isfinite(out);
}

double AsNumber(const StoredValue& v) {
    if (auto i = std::get_if<int>(&v)) return *i;
    return *std::get_if<float>(&v);
}

bool IsNumber(const StoredValue& v) { return std::holds_alternative<int>(v) || std::holds_alternative<float>(v); }

}  // namespace

StoredValue ValueFromText(std::string_view text) {
    // The length check keeps a lone quote mark from counting as both ends.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return std::string(text.substr(1, text.size() - 2));
    if (text == "true") return true;
    if (text == "false") return false;
    int whole = 0;
    if (IsWholeNumber(text, whole)) return whole;
    float decimal = 0;
    if (IsDecimal(text, decimal)) return decimal;
    return std::string(text);
}

std::string DescribeValue(const StoredValue& value) {
    if (auto b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (auto i = std::get_if<int>(&value)) return std::to_string(*i);
    if (auto f = std::get_if<float>(&value)) {
        std::string text = fmt::format("{}", *f);
        if (text.find_first_of(".ein") == std::string::npos) text += ".0";  // keep 3.0 apart from 3
        return text;
    }
    return "\"" + std::get<std::string>(value) + "\"";
}

bool ValuesMatch(const StoredValue& expected, const StoredValue& seen) {
    if (IsNumber(expected) && IsNumber(seen)) {
        // The margin is 1e-5 up to magnitude 1 and then grows with the larger value: near 1000 it
        // is 0.01, so 1000 matches 1000.005.
        const double a = AsNumber(expected), b = AsNumber(seen);
        // Floats went through float on the way in; compare at float precision.
        return std::fabs(a - b) <= 1e-5 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
    }
    return expected == seen;
}

}  // namespace engine
