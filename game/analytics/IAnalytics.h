#pragma once
// What the game reports about play. Times are seconds.
#include <string>

namespace Amberlane::Analytics {

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void LogLevelStart(const std::string& sceneName) = 0;
    virtual void LogLevelQuit(const std::string& sceneName) = 0;
    virtual void LogSceneStay(const std::string& sceneName, float time) = 0;
    // isLoged: the level had been passed before this pass.
    virtual void LogLevelComplete(const std::string& sceneName, float time, bool isLoged) = 0;
    virtual void LogButtonClick(const std::string& buttonName) = 0;
    virtual void LogChapterButtonClick(const std::string& chapter) = 0;
    virtual void LogLanguageChange(const std::string& languageName) = 0;
};

}  // namespace Amberlane::Analytics
