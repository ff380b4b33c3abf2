/*
 * Wraps the JSON library so that both readers report failure through a bool and a message.
 * ReadJsonFile loads the text and hands it to ParseJson, and on failure either one leaves out as a
 * null value.
 */
#include "engine/base/JsonReader.h"

#include <exception>
#include <new>

#include "engine/base/Assets.h"

namespace engine {

bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error) {
    try {
        // The arguments mean no callback, throw on errors, and ignore comments.
        out = nlohmann::json::parse(text, nullptr, true, true);
        return true;
    } catch (const nlohmann::json::exception& e) {
        error = std::string("JSON error: ") + e.what();
    } catch (const std::bad_alloc&) {
        error = "JSON error: too large to hold in memory";
    } catch (const std::exception& e) {
        error = std::string("JSON error: ") + e.what();
    }
    // Drops whatever out held before, so a caller can't go on with old data.
    out = nlohmann::json();
    return false;
}

bool ReadJsonFile(const std::string& path, nlohmann::json& out, std::string& error) {
    std::string text;
    if (!ReadTextFile(path, text)) {
        error = "cannot read " + path;
        out = nlohmann::json();
        return false;
    }
    return ParseJson(text, out, error);
}

}  // namespace engine
