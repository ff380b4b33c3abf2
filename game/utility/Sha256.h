#pragma once
// SHA-256 (FIPS 180-4) of a byte string, for checking the developer passcode against its
// salted hash without keeping the passcode anywhere.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Amberlane::Utility {

using Sha256Digest = std::array<uint8_t, 32>;

Sha256Digest Sha256(std::string_view data);
std::string ToHex(const Sha256Digest& digest);  // 64 lower-case hex digits
// 64 hex digits (either case) to a digest; nothing for anything else.
std::optional<Sha256Digest> DigestFromHex(std::string_view hex);
// Compares every byte whatever the first difference is, so the time taken says nothing about
// how much of a guess was right.
bool ConstantTimeEquals(const Sha256Digest& a, const Sha256Digest& b);

}  // namespace Amberlane::Utility
