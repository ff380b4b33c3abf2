#pragma once
// Sharing the log: the "Share Log Setting" view (which kinds of entry go in, with or without
// their stack traces, only what the console's filter lets through, the application and
// device facts) and the text it hands to the system's share function. The choices are
// remembered between uses.
#include <deque>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
class LogConsole;
class Toggle;
struct ShareLogSettings;
}  // namespace engine

namespace Amberlane::Function {

struct ShareLogSetting {
    bool infoEnable = true;
    bool infoStacktraceEnable = true;
    bool warningEnable = true;
    bool warningStacktraceEnable = true;
    bool errorEnable = true;
    bool errorStacktraceEnable = true;
    bool useCurrentFilter = false;
    bool applicationAndDeviceInfos = true;
    bool attachRecording = true;  // the recording of this run (--record), so the report carries its reproduction

    static constexpr const char* kPrefPrefix = "ShareLogSetting.";
    void Load();  // from the stored preferences, defaults where absent
    void Save() const;
};

class Log_Share : public engine::Component {
public:
    static constexpr const char* kSeparator = "------------------";

    static Log_Share* Instance() { return instance_; }

    engine::LogConsole* logConsole = nullptr;  // found on the first frame
    engine::Event<> action;
    engine::Handle<engine::GameObject> shareView;
    engine::Handle<engine::Toggle> infoToggle, infoStacktraceToggle;
    engine::Handle<engine::Toggle> warningToggle, warningStacktraceToggle;
    engine::Handle<engine::Toggle> errorToggle, errorStacktraceToggle;
    engine::Handle<engine::Toggle> useCurrentFilterToggle, applicationAndDeviceInfosToggle;
    engine::Handle<engine::Toggle> attachRecordingToggle;

    // Opens the share-log view, then runs `action`.
    void OnShare();
    void OnSettingChanged();    // a switch of the view moved
    void OnShareButtonClick();  // shares with the view's choices and closes it
    void CloseShareView();

    const ShareLogSetting& setting() const { return setting_; }

    // The shared text. An entry of the console passes consoleFilter's kinds and text when
    // useCurrentFilter is on; Debug entries count as information. With attachRecording the
    // recording of the run, when there is one, follows the log.
    static std::string ComposeShareText(const std::deque<engine::LogEntry>& entries, const ShareLogSetting& setting,
                                        const engine::ShareLogSettings& consoleFilter, const std::string& deviceInfo,
                                        const std::string& recording = {});
    // The script recorded so far this run, or empty when the run isn't recorded.
    static std::string CurrentRecording();
    static std::string ApplicationAndDeviceInfo();
    // Composes from the console with the remembered choices and hands the text over; returns
    // the file the share wrote (empty when it failed).
    static std::string ShareAllLogs();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowSetting();
    static inline Log_Share* instance_ = nullptr;
    ShareLogSetting setting_;
};

}  // namespace Amberlane::Function
