#pragma once
// `gallery --script FILE`: plays a parsed script through a Driver, one command after the
// other, between the app's frames. Checks run as soon as the command before them is done;
// input commands take their frames. A failed check, wait or action ends the run with status 1
// and one "script:LINE: expected ..., saw ..." line on stderr and in the log. After the last
// line the game quits with status 0. Linking this module registers it with the app.
#include <chrono>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/automation/Driver.h"
#include "engine/automation/Script.h"

namespace engine {

class ScriptRunner : public FrameDriver {
public:
    explicit ScriptRunner(Script script, DriverSettings settings = {});

    // Reads and parses path; null with every problem (one line each) in error.
    static std::unique_ptr<ScriptRunner> FromFile(const std::string& path, std::string& error);

    // The pref and save lines, before any service reads the preferences.
    void BeforeServices() override;
    void BeforeBoot() override;
    void BeforeFrame() override;
    void AfterFrame() override;
    bool Finished() const override { return finished_; }
    int ExitStatus() const override { return status_; }

    Driver& driver() { return driver_; }
    // The failure line that ended the run, or empty.
    const std::string& failure() const { return failure_; }

private:
    void Advance();
    bool Run(const ScriptCommand& c);  // false when a check failed
    void Fail(int line, const std::string& message);

    Script script_;
    Driver driver_;
    size_t next_ = 0;
    int actionLine_ = 0;  // line of the command the driver is playing
    bool finished_ = false;
    int status_ = 0;
    std::string failure_;
    std::chrono::steady_clock::time_point booted_;  // for the pace in the last log line
};

}  // namespace engine
