#pragma once
// Input scripts: one command a line, read into a list the runner plays through a Driver.
// The language is described in tools/scripts/README.md. Words with spaces go in double
// quotes ("Main Camera"); a quoted word is never a keyword.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/automation/Driver.h"

namespace engine {

struct ScriptCommand {
    enum class Op {
        Wait, UntilScene, UntilActive, Tap, TapWorld, Press, Move, Release, Drag, Hold, Key,
        ExpectScene, ExpectActive, ExpectPref, ExpectSave, ExpectLog, ExpectField, ExpectSound, ExpectMusic,
        ExpectErrors, ExpectLines,
        Screenshot, Seed, SetPref, SetSave, Frame,
    };
    // key NAME: down, then up the next frame; key NAME down|up: that edge alone.
    enum class KeyEdge { Both, Down, Up };
    Op op = Op::Wait;
    int line = 0;
    std::vector<std::string> words;  // names, paths, ids, keys, file (by command)
    std::vector<PointerTarget> targets;
    float seconds = -1;     // -1: not given
    bool flag = false;      // expect active: true|false
    engine::Key key = engine::Key::Escape;
    KeyEdge edge = KeyEdge::Both;
    long long frame = 0;    // frame N
    uint32_t seed = 0;
    long long count = 0;    // expect errors, expect lines
    StoredValue value;      // pref/save values
    nlohmann::json json;    // expect field value
};

struct Script {
    std::vector<ScriptCommand> preload;   // pref and save lines, applied before the first scene
    std::vector<ScriptCommand> commands;  // everything else, in order
};

// Longest duration a line may ask for (a day); anything longer is a mistake in the script.
constexpr float kMaxScriptSeconds = 86400;
// Highest frame a `frame N` line may name (about 190 days of frames at 60 a second).
constexpr long long kMaxScriptFrame = 1'000'000'000;
// Largest count a line may expect.
constexpr long long kMaxScriptCount = 1000000000;
// Largest script file read.
constexpr size_t kMaxScriptBytes = 4 * 1024 * 1024;

// Every problem becomes one "script:LINE: ..." entry in errors; the script is usable only
// when errors is empty. A leading UTF-8 byte order mark is skipped.
Script ParseScript(std::string_view text, std::vector<std::string>& errors);

// True for the lines that take one frame and so may share one after `frame N`: press, move
// without `over`, release, and a key's single edge.
bool PlaysInOneFrame(const ScriptCommand& c);

// "escape", "f10", ...: a key as scripts name it; null for a key they have no name for.
const char* ScriptKeyName(engine::Key key);

}  // namespace engine
