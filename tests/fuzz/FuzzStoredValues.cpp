// The stored-value reader behind the preferences and the save file: what it accepts must
// write back and read again to the same values, and both stores open the bytes as a file
// on disk without crashing, whatever they hold.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "engine/storage/Preferences.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/StoredValue.h"
#include "FuzzSupport.h"

namespace {

bool Same(const engine::StoredValue& a, const engine::StoredValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return (std::isnan(*fa) && std::isnan(fb)) || *fa == fb;
    }
    return a == b;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    fuzz::DataDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::StoredValues values;
    std::string error;
    if (engine::DecodeStoredValues(text, values, error)) {
        engine::StoredValues again;
        if (!engine::DecodeStoredValues(engine::EncodeStoredValues(values), again, error)) __builtin_trap();
        if (again.size() != values.size()) __builtin_trap();
        for (const auto& [key, value] : values) {
            auto it = again.find(key);
            if (it == again.end() || !Same(value, it->second)) __builtin_trap();
        }
    }

    // The same bytes as the files on disk, with and without a good backup beside them.
    const std::filesystem::path dir = fuzz::DataDir();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(entry, ec);
    WriteFile(dir / "prefs.json", text);
    if (size % 2) WriteFile(dir / "prefs.json.bak", "{\"a\":{\"i\":1}}\n");
    {
        engine::Preferences prefs;
        prefs.Open((dir / "prefs.json").string());
        prefs.GetInt("a");
        prefs.GetString("a");
    }
    WriteFile(dir / "SaveFile.json", text);
    engine::SaveSettings settings;
    settings.path = (dir / "SaveFile.json").string();
    engine::StoredValue value;
    engine::SaveFile::LoadValue(settings, "a", value);
    bool exists = false;
    engine::SaveFile::HasKey(settings, "DataCount", exists);
    fuzz::EndInput();
    return 0;
}
