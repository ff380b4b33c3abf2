#pragma once
// Application services the game reaches: frame rate, quit, links, sharing, device facts.
#include <string>
#include <string_view>

namespace engine {

class Application {
public:
    static void SetTargetFrameRate(int fps);
    static int targetFrameRate();
    static void Quit();
    static std::string version();  // from the build, e.g. "1.0.0"
    // The scene a developer asked to open instead of the game's first one (--scene); empty
    // when the game was started as a player starts it.
    static const std::string& startScene();

    // Opens an https: link in the system browser. Anything else is refused with a warning,
    // so data can never make the game launch a program or open a local file.
    static bool OpenURL(std::string_view url);
    static bool IsAllowedURL(std::string_view url);
    // Hands text to the system share function: the clipboard, and a file in the data folder.
    // Returns the file's path (empty when it could not be written).
    static std::string Share(std::string_view text, std::string_view fileName = "shared-log.txt");

    static std::string DeviceLanguage();  // "en-US"; empty when unknown
    static int screenWidth();             // pixels
    static int screenHeight();
};

}  // namespace engine
