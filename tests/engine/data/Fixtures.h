#pragma once
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

// The fixtures folder mirrors the assets layout (data/, l10n/), so it can stand in as the
// asset root.
inline std::string FixturesDir() {
    return (std::filesystem::path(GALLERY_TEST_DIR) / "fixtures").string();
}

// Points GALLERY_ASSETS somewhere for one test and puts the old value back.
class ScopedAssetRoot {
public:
    explicit ScopedAssetRoot(const std::string& root) {
        if (const char* old = std::getenv("GALLERY_ASSETS")) old_ = old;
        setenv("GALLERY_ASSETS", root.c_str(), 1);
    }
    ~ScopedAssetRoot() {
        if (old_) setenv("GALLERY_ASSETS", old_->c_str(), 1);
        else unsetenv("GALLERY_ASSETS");
    }

private:
    std::optional<std::string> old_;
};
