#pragma once
// Run-only developer switches; every run starts with all of them off and nothing stores them,
// so turning one off restores the normal rules at once.
namespace Amberlane::Controller {

class DeveloperManager {
public:
    DeveloperManager() = delete;

    static bool IsDeveloperMode() { return isDeveloperMode_; }
    static bool IsOpenLevel() { return isOpenLevel_; }
    static bool IsLogger() { return isLogger_; }
    static bool isCloseCanvas() { return isCloseCanvas_; }
    // Any switch that relaxes the game's rules is on.
    static bool IsEnable() { return isDeveloperMode_ || isOpenLevel_ || isLogger_; }

    static void SetDeveloperMode(bool value) { isDeveloperMode_ = value; }
    static void SetOpenLevel(bool value) { isOpenLevel_ = value; }
    // Also shows the log console's floating button while on, and the console itself when
    // switched on.
    static void SetLogger(bool value);
    static void SetCloseCanvas(bool value) { isCloseCanvas_ = value; }

private:
    static inline bool isDeveloperMode_ = false;
    static inline bool isOpenLevel_ = false;
    static inline bool isLogger_ = false;
    static inline bool isCloseCanvas_ = false;
};

}  // namespace Amberlane::Controller
