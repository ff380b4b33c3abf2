/*
 * Plays a parsed script by feeding its commands to the driver as the game runs. The pref and save
 * lines are applied in BeforeServices; after that BeforeFrame and AfterFrame both call Advance,
 * which starts commands through Run until the driver is busy and picks up again at the next call.
 * next_ is the first command not yet started and actionLine_ the line a driver failure is blamed
 * on. The first failure goes through Fail, which sets finished_ and so stops everything that
 * follows.
 */
#include "engine/automation/ScriptRunner.h"

#include <cstdio>
#include <fmt/format.h>

#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"

namespace engine {

namespace {

using Op = ScriptCommand::Op;

// A one-frame line as a step of a shared frame.
FrameStep StepOf(const ScriptCommand& c) {
    // Meant only for commands PlaysInOneFrame accepts, and for a release. Other kinds would turn
    // into a Move by the default case, and a key with both edges into a KeyUp.
    FrameStep step;
    switch (c.op) {
        case Op::Press: step.kind = FrameStep::Kind::Press; break;
        case Op::Release: step.kind = FrameStep::Kind::Release; break;
        case Op::Key:
            step.kind = c.edge == ScriptCommand::KeyEdge::Down ? FrameStep::Kind::KeyDown : FrameStep::Kind::KeyUp;
            step.key = c.key;
            break;
        default: step.kind = FrameStep::Kind::Move; break;
    }
    // Key edges and a bare release carry no target, so the step keeps its default one.
    if (!c.targets.empty()) step.target = c.targets[0];
    return step;
}

}  // namespace

ScriptRunner::ScriptRunner(Script script, DriverSettings settings)
    : script_(std::move(script)), driver_(std::move(settings)) {}

std::unique_ptr<ScriptRunner> ScriptRunner::FromFile(const std::string& path, std::string& error) {
    std::string text, why;
    if (!ReadTextFile(path, text, kMaxScriptBytes, why)) {
        error = "the script \"" + path + "\" could not be read: it " + why;
        return nullptr;
    }
    std::vector<std::string> problems;
    Script script = ParseScript(text, problems);
    // One bad line refuses the whole script, and the caller gets every problem, one a line.
    if (!problems.empty()) {
        error.clear();
        for (const auto& p : problems) error += (error.empty() ? "" : "\n") + p;
        return nullptr;
    }
    // A script taps what a player sees: a line whose press something else would take fails.
    DriverSettings settings;
    settings.expectUnderPointer = true;
    return std::make_unique<ScriptRunner>(std::move(script), std::move(settings));
}

void ScriptRunner::Fail(int line, const std::string& message) {
    // Keeps the first failure: later ones are often its consequence and would overwrite the line
    // that matters.
    if (finished_) return;
    failure_ = fmt::format("script:{}: {}", line, message);
    std::fprintf(stderr, "%s\n", failure_.c_str());
    LogError(failure_);
    finished_ = true;
    status_ = 1;
}

void ScriptRunner::BeforeServices() {
    // The pref lines reach the file in one write, not one durable write a line.
    Preferences::Batch prefs("the script's pref lines");
    for (const auto& c : script_.preload) {
        // ParseScript puts only pref and save lines in preload, so whatever isn't SetPref is a
        // save value.
        const DriverResult r = c.op == Op::SetPref ? driver_.SetPref(c.words[0], c.value)
                                                   : driver_.SetSave(c.words[0], c.value);
        // Fail also sets finished_, so the frames that follow play no commands.
        if (!r) return Fail(c.line, r.message);
    }
}

void ScriptRunner::BeforeBoot() { booted_ = std::chrono::steady_clock::now(); }

void ScriptRunner::BeforeFrame() {
    // Commands are started before the driver's own frame step, so one started now is already known
    // to it in this frame.
    Advance();
    if (!finished_) driver_.BeforeFrame();
}

void ScriptRunner::AfterFrame() {
    if (finished_) return;
    driver_.AfterFrame();
    // The driver has just looked at the finished frame, so an action that ended with it lets the
    // next lines, such as an expect, run at once and not a frame later.
    Advance();
    // The game may quit as the effect of the line playing now; lines it never reached must
    // not pass for a finished script.
    if (finished_ || !App::quitRequested()) return;
    // next_ counts started commands. With 5 commands, a quit while the last one plays finds next_
    // at 5 and passes; a quit during the fourth finds 4 and fails on the fifth line.
    if (next_ < script_.commands.size())
        Fail(script_.commands[next_].line, "expected the game running to play this line, saw it quit");
    else
        finished_ = true;
}

// Runs commands until one needs frames (or the script ends or fails).
void ScriptRunner::Advance() {
    while (!finished_) {
        // Tested before Busy so that a failed action is reported even if the driver still has work
        // queued.
        if (driver_.failed()) return Fail(actionLine_, driver_.failure().message);
        if (driver_.Busy()) return;
        // Reached only with the driver idle, so the last command has played out before the run
        // counts as done.
        if (next_ >= script_.commands.size()) {
            // How far ahead of the clock the run went: scripted runs never wait for it.
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - booted_).count();
            const double game = Time::unscaledTime;
            LogInfo(fmt::format("[Script] Done: {:.1f} s of game time in {:.1f} s ({:.0f}x real time)", game, wall,
                                wall > 0 ? game / wall : 0.0));
            finished_ = true;
            return;
        }
        // next_ moves on before Run, because a frame line reads the commands after itself from
        // there. The reference stays valid as the list doesn't change during the run.
        const ScriptCommand& c = script_.commands[next_++];
        actionLine_ = c.line;
        if (!Run(c)) return;
    }
}

// Actions are only handed to the driver and play over the coming frames, while expect lines and
// screenshots give their result at once. Returns false when such a check failed, and Fail has then
// been called already.
bool ScriptRunner::Run(const ScriptCommand& c) {
    auto check = [&](const DriverResult& r) {
        if (!r) Fail(c.line, r.message);
        return bool(r);
    };
    // A time that wasn't given becomes 0 for moves and drags. The two until commands pass
    // c.seconds itself, so the driver can tell a missing limit (-1) from a limit of 0.
    const float seconds = c.seconds < 0 ? 0.f : c.seconds;
    switch (c.op) {
        case Op::Wait: driver_.Wait(seconds); return true;
        case Op::UntilScene: driver_.UntilScene(c.words[0], c.seconds); return true;
        case Op::UntilActive: driver_.UntilActive(c.words[0], c.seconds); return true;
        case Op::Tap: driver_.Tap(c.words[0]); return true;
        case Op::TapWorld: driver_.TapWorld(c.targets[0].world); return true;
        case Op::Press: driver_.Press(c.targets[0]); return true;
        case Op::Move: driver_.Move(c.targets[0], seconds); return true;
        case Op::Release:
            if (c.targets.empty()) driver_.Release();
            else driver_.Together({StepOf(c)});
            return true;
        case Op::Drag: driver_.Drag(c.targets[0], c.targets[1], seconds); return true;
        case Op::Hold: driver_.Hold(c.targets[0], seconds); return true;
        case Op::Key:
            if (c.edge == ScriptCommand::KeyEdge::Both) driver_.Key(c.key);
            else driver_.Together({StepOf(c)});
            return true;
        case Op::Frame: {
            driver_.UntilFrame(c.frame);
            // The one-frame lines right after it share frame N.
            std::vector<FrameStep> steps;
            // For frame 10, press, move, release, tap, the three middle lines become steps of one
            // Together call and next_ stops at the tap. actionLine_ stays on the frame line, so a
            // failure in one of the steps is reported there.
            while (next_ < script_.commands.size() && PlaysInOneFrame(script_.commands[next_]))
                steps.push_back(StepOf(script_.commands[next_++]));
            if (!steps.empty()) driver_.Together(std::move(steps));
            return true;
        }
        case Op::ExpectScene: return check(driver_.ExpectScene(c.words[0]));
        case Op::ExpectActive: return check(driver_.ExpectActive(c.words[0], c.flag));
        case Op::ExpectPref: return check(driver_.ExpectPref(c.words[0], c.value));
        case Op::ExpectSave: return check(driver_.ExpectSave(c.words[0], c.value));
        case Op::ExpectLog: return check(driver_.ExpectLog(c.words[0]));
        case Op::ExpectField: return check(driver_.ExpectField(c.words[0], c.words[1], c.words[2], c.json));
        case Op::ExpectSound: return check(driver_.ExpectSound(c.words[0]));
        case Op::ExpectMusic: return check(driver_.ExpectMusic(c.words[0]));
        case Op::ExpectErrors: return check(driver_.ExpectErrorLines(c.count));
        // words[0] is the file and words[1] the text, in the order LineReader added them.
        case Op::ExpectLines: return check(driver_.ExpectFileLines(c.words[0], c.count, c.words[1]));
        case Op::Screenshot: return check(driver_.Screenshot(c.words[0]));
        case Op::Seed: driver_.Seed(c.seed); return true;
        case Op::SetPref:
        case Op::SetSave: return true;  // applied before boot
    }
    return true;
}

}  // namespace engine
