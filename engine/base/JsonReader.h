#pragma once
// The one way data files are read as JSON (comments allowed). Whatever the library objects to,
// a syntax error, a number past the range of a double, text too large to hold, comes back as
// one message and false; nothing escapes as an exception.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// `error` is "JSON error: ..." on failure; the caller adds the file it names.
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error);
// As ParseJson, after reading `path`; `error` is "cannot read PATH" when it can't be read.
bool ReadJsonFile(const std::string& path, nlohmann::json& out, std::string& error);

}  // namespace engine
