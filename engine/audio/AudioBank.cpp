/*
 * Turns the JSON text of a sound bank into a map of checked audio items. Load reads the file and
 * hands its text to Parse, which sends each top-level entry through ParseItem and on to ParseSynth
 * and ParseVoice. A helper that meets a bad value throws BadKey, which unwinds to the loop in
 * Parse; there the entry is logged, counted and skipped while the others go on loading. Single
 * numbers are checked as they are read, but the length of a tune or mix is checked once it is
 * built, since it depends on several keys.
 */
#include "engine/audio/AudioBank.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/base/Assets.h"
#include "engine/base/DataCheck.h"
#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// Registered during static initialization; the constant exists to give the call a place to run.
// The check loads the bank afresh and passes only without a single error.
const bool kChecked = [] {
    RegisterDataCheck("audio/bank.json", [] { return AudioBank::Load(AssetPath("audio")).ErrorCount() == 0; });
    return true;
}();

using nlohmann::json;
namespace fs = std::filesystem;

constexpr float kMaxSeconds = 60;  // longest synth we render; keeps memory per id small
constexpr float kMinHz = 20;
constexpr float kMaxHz = 20000;
// Both list limits are inclusive: 16 entries pass and 17 are refused.
constexpr size_t kMaxLayers = 16;
constexpr size_t kMaxPartials = 16;
constexpr float kMaxRepeats = 400;

// A bad entry: the key at fault and why. Caught in Parse; never leaves this file.
struct BadKey {
    // Path of the key as written in the bank, such as "synth.layers[2].filter.q". Empty when the
    // entry itself is at fault, which selects the shorter log line in Parse.
    std::string key;
    std::string why;
};

// The type test must come first, because get<double>() throws on a string or list. The range is
// compared as double before narrowing, so a value too large for a float is refused instead of
// converted.
float Number(const json& j, const std::string& key, float lo, float hi) {
    if (!j.is_number() || !std::isfinite(j.get<double>()) || j.get<double>() < lo || j.get<double>() > hi)
        throw BadKey{key, fmt::format("must be a number from {} to {}", lo, hi)};
    return j.get<float>();
}

// Catches misspelt keys, which would otherwise pass unnoticed because the parsers ask only for
// names they know. obj must already be known to be an object; prefix serves the error text alone.
void CheckKeys(const json& obj, std::initializer_list<std::string_view> allowed, const std::string& prefix) {
    for (const auto& [key, value] : obj.items()) {
        bool known = false;
        for (const auto a : allowed) known = known || key == a;
        if (!known) throw BadKey{prefix + key, "unknown key"};
    }
}

// Takes a note name or a frequency in hertz. The number 0 is let through before the range check,
// which would refuse it for lying below kMinHz.
float Pitch(const json& j, const std::string& key) {
    if (j.is_string()) {
        float hz = 0;
        if (!NoteFrequency(j.get<std::string>(), hz)) throw BadKey{key, "not a note name (like \"C4\", \"F#3\", \"rest\")"};
        return hz;
    }
    if (j.is_number() && j.get<double>() == 0) return 0;
    return Number(j, key, kMinHz, kMaxHz);
}

// Reads optional keys into d; a field whose key is absent keeps its default from SynthDesc. It
// accepts "start" and "repeat" for any voice, so ParseVoice has to run its key check first.
void ParseVoiceExtras(const json& s, const std::string& at, SynthDesc& d) {
    if (s.contains("start")) d.startSeconds = Number(s["start"], at + "start", 0, kMaxSeconds);
    if (s.contains("partials")) {
        const json& p = s["partials"];
        if (!p.is_array() || p.empty() || p.size() > kMaxPartials)
            throw BadKey{at + "partials", fmt::format("must be a list of 1 to {} levels or [ratio, level]", kMaxPartials)};
        // A bare level takes its ratio from its position in the list, and a pair uses up a
        // position too: [1, [2.3, 0.4], 0.5] gives the ratios 1, 2.3 and 3.
        for (size_t i = 0; i < p.size(); ++i) {
            const std::string key = fmt::format("{}partials[{}]", at, i);
            // A bare level is the next harmonic; a pair names an inharmonic ratio.
            if (p[i].is_array() && p[i].size() == 2)
                d.partials.push_back({Number(p[i][0], key, 0.01f, 64), Number(p[i][1], key, 0, 1)});
            else
                d.partials.push_back({float(i + 1), Number(p[i], key, 0, 1)});
        }
    }
    if (s.contains("filter")) {
        const json& f = s["filter"];
        const std::string key = at + "filter";
        if (!f.is_object()) throw BadKey{key, "must be an object"};
        CheckKeys(f, {"type", "cutoff", "cutoffTo", "q"}, key + ".");
        // The contains test has to come before the indexing: reading a missing key from a const
        // json object is undefined behaviour. The last test also stores the kind in d.filter.
        if (!f.contains("type") || !f["type"].is_string() || !FilterKindFromName(f["type"].get<std::string>(), d.filter.kind))
            throw BadKey{key + ".type", "must be one of lowpass, highpass, bandpass"};
        if (!f.contains("cutoff")) throw BadKey{key + ".cutoff", "is missing"};
        d.filter.cutoffHz = Number(f["cutoff"], key + ".cutoff", kMinHz, kMaxHz);
        if (f.contains("cutoffTo")) d.filter.cutoffToHz = Number(f["cutoffTo"], key + ".cutoffTo", kMinHz, kMaxHz);
        if (f.contains("q")) d.filter.resonance = Number(f["q"], key + ".q", 0.1f, 30);
    }
    // Each row ties a key to the two fields it fills, so both effects share one check. Their depth
    // limits differ: 12 for vibrato, 1 for tremolo.
    for (const auto& [name, rate, depth, maxDepth] :
         {std::tuple{"vibrato", &d.vibratoHz, &d.vibratoSemitones, 12.f}, {"tremolo", &d.tremoloHz, &d.tremoloDepth, 1.f}}) {
        if (!s.contains(name)) continue;
        const json& m = s[name];
        const std::string key = at + name;
        if (!m.is_object() || !m.contains("rate") || !m.contains("depth")) throw BadKey{key, "must be { \"rate\", \"depth\" }"};
        CheckKeys(m, {"rate", "depth"}, key + ".");
        *rate = Number(m["rate"], key + ".rate", 0.01f, 200);
        *depth = Number(m["depth"], key + ".depth", 0, maxDepth);
    }
    if (s.contains("repeat")) {
        const json& r = s["repeat"];
        const std::string key = at + "repeat";
        if (!r.is_object() || !r.contains("count") || !r.contains("every"))
            throw BadKey{key, "must be { \"count\", \"every\" } with optional jitter, pitchJitter, levelJitter"};
        CheckKeys(r, {"count", "every", "jitter", "pitchJitter", "levelJitter"}, key + ".");
        // The fraction is cut off after the range check, so 2.9 becomes 2. With a lower limit of 1
        // the count cannot end up as 0.
        d.repeat.count = int(Number(r["count"], key + ".count", 1, kMaxRepeats));
        d.repeat.everySeconds = Number(r["every"], key + ".every", 0, kMaxSeconds);
        if (r.contains("jitter")) d.repeat.timeJitter = Number(r["jitter"], key + ".jitter", 0, 1);
        if (r.contains("pitchJitter")) d.repeat.pitchJitterSemitones = Number(r["pitchJitter"], key + ".pitchJitter", 0, 24);
        if (r.contains("levelJitter")) d.repeat.levelJitter = Number(r["levelJitter"], key + ".levelJitter", 0, 1);
    }
}

// One voice; `at` prefixes its keys in error lines ("synth." or "synth.layers[2].").
SynthDesc ParseVoice(const json& s, const std::string& at, bool layer) {
    // The prefix ends in a dot, which is dropped to name the voice itself: "synth.layers[2]." is
    // reported as "synth.layers[2]".
    if (!s.is_object()) throw BadKey{at.substr(0, at.size() - 1), "must be an object"};
    // "start" and "repeat" belong to layers; on a single voice they are reported as unknown keys.
    if (layer)
        CheckKeys(s, {"waveform", "frequency", "slideTo", "attack", "decay", "sustain", "release", "length", "volume",
                      "notes", "start", "partials", "filter", "vibrato", "tremolo", "repeat"}, at);
    else
        CheckKeys(s, {"waveform", "frequency", "slideTo", "attack", "decay", "sustain", "release", "length", "volume",
                      "notes", "partials", "filter", "vibrato", "tremolo"}, at);
    SynthDesc d;
    // The lookup stores the waveform in d as a side effect, and the noise test further down
    // depends on it.
    if (!s.contains("waveform") || !s["waveform"].is_string() ||
        !WaveformFromName(s["waveform"].get<std::string>(), d.waveform))
        throw BadKey{at + "waveform", "must be one of sine, square, triangle, saw, noise"};
    if (s.contains("attack")) d.attackSeconds = Number(s["attack"], at + "attack", 0, kMaxSeconds);
    if (s.contains("decay")) d.decaySeconds = Number(s["decay"], at + "decay", 0, kMaxSeconds);
    if (s.contains("sustain")) d.sustainLevel = Number(s["sustain"], at + "sustain", 0, 1);
    if (s.contains("release")) d.releaseSeconds = Number(s["release"], at + "release", 0, kMaxSeconds);
    if (s.contains("volume")) d.volume = Number(s["volume"], at + "volume", 0, 1);
    ParseVoiceExtras(s, at, d);

    // A tune takes its pitches and lengths from the list and returns early, so it needs no
    // frequency. Keys that would be ignored beside it are refused.
    if (s.contains("notes")) {
        for (const char* unused : {"frequency", "slideTo", "length"})
            if (s.contains(unused)) throw BadKey{at + unused, "has no use beside notes"};
        const json& notes = s["notes"];
        if (!notes.is_array() || notes.empty()) throw BadKey{at + "notes", "must be a list of [pitch, seconds]"};
        for (size_t i = 0; i < notes.size(); ++i) {
            const std::string key = fmt::format("{}notes[{}]", at, i);
            if (!notes[i].is_array() || notes[i].size() != 2) throw BadKey{key, "must be [pitch, seconds]"};
            d.notes.push_back({Pitch(notes[i][0], key), Number(notes[i][1], key, 0.001f, kMaxSeconds)});
        }
        // The limit on one note does not bound the list: two notes of 40 seconds each pass above,
        // so the whole tune is measured here.
        if (AudioSynth::DurationSeconds(d) > kMaxSeconds)
            throw BadKey{at + "notes", fmt::format("last longer than {} seconds", kMaxSeconds)};
        return d;
    }
    // The order of the tests matters: a noise voice keeps a frequency it was given and gets 0 only
    // without one, while the other waveforms must name theirs.
    if (s.contains("frequency")) d.frequencyHz = Number(s["frequency"], at + "frequency", kMinHz, kMaxHz);
    else if (d.waveform == Waveform::Noise) d.frequencyHz = 0;  // white
    else throw BadKey{at + "frequency", "is missing (or give notes)"};
    if (s.contains("slideTo")) d.slideToHz = Number(s["slideTo"], at + "slideTo", kMinHz, kMaxHz);
    if (s.contains("length")) d.lengthSeconds = Number(s["length"], at + "length", 0.001f, kMaxSeconds);
    return d;
}

// Without "layers" the object is itself the voice. With them it may hold only "length" and
// "volume" besides, so stray voice keys at the top level are refused.
SynthDesc ParseSynth(const json& s) {
    if (!s.is_object()) throw BadKey{"synth", "must be an object"};
    if (!s.contains("layers")) return ParseVoice(s, "synth.", false);
    CheckKeys(s, {"layers", "length", "volume"}, "synth.");
    const json& layers = s["layers"];
    if (!layers.is_array() || layers.empty() || layers.size() > kMaxLayers)
        throw BadKey{"synth.layers", fmt::format("must be a list of 1 to {} voices", kMaxLayers)};
    // This description only holds the mix. A length of 0 means none was given, as the smallest one
    // accepted from the data is 0.001.
    SynthDesc d;
    d.volume = 1;
    d.lengthSeconds = 0;
    if (s.contains("volume")) d.volume = Number(s["volume"], "synth.volume", 0, 1);
    if (s.contains("length")) d.lengthSeconds = Number(s["length"], "synth.length", 0.001f, kMaxSeconds);
    for (size_t i = 0; i < layers.size(); ++i)
        d.layers.push_back(ParseVoice(layers[i], fmt::format("synth.layers[{}].", i), true));
    // Layers can run past the limit although their own numbers are in range: a start of 50 with a
    // length of 20 passes both checks but ends at 70 seconds.
    if (AudioSynth::DurationSeconds(d) > kMaxSeconds)
        throw BadKey{"synth.layers", fmt::format("last longer than {} seconds", kMaxSeconds)};
    return d;
}

// Builds a complete item or throws, so a faulty entry is not added in part.
AudioItem ParseItem(const std::string& id, const json& e, const std::string& dir) {
    if (!e.is_object()) throw BadKey{"", "must be an object"};
    CheckKeys(e, {"clip", "synth", "volume", "loop", "group"}, "");
    AudioItem item;
    item.id = id;
    // Parsed before the clip, because whether a missing sample file is an error depends on having
    // a synth.
    if (e.contains("synth")) item.synth = ParseSynth(e["synth"]);
    if (e.contains("clip")) {
        if (!e["clip"].is_string() || e["clip"].get<std::string>().empty())
            throw BadKey{"clip", "must be a file name"};
        // Normalizing folds inner steps, so in a relative path ".." can remain only at the front:
        // "a/../b.wav" becomes "b.wav" and passes, "a/../../b.wav" becomes "../b.wav" and is
        // refused.
        const fs::path rel = fs::path(e["clip"].get<std::string>()).lexically_normal();
        // Clips live inside the audio folder; a path that leaves it is a mistake in the data.
        if (rel.is_absolute() || rel.empty() || *rel.begin() == "..")
            throw BadKey{"clip", "must be a path inside the audio folder"};
        const fs::path full = fs::path(dir) / rel;
        // With an error code the test returns false instead of throwing a filesystem error, which
        // Parse does not catch. A path that cannot be examined therefore counts as missing, and
        // clipPath stays empty if there is a synth.
        std::error_code ec;
        if (fs::is_regular_file(full, ec)) item.clipPath = full.string();
        else if (!item.synth) throw BadKey{"clip", "file not found: " + full.string()};
    }
    if (!e.contains("clip") && !item.synth) throw BadKey{"clip", "an entry needs a clip or a synth"};
    if (e.contains("volume")) item.volume = Number(e["volume"], "volume", 0, 1);
    if (e.contains("loop")) {
        if (!e["loop"].is_boolean()) throw BadKey{"loop", "must be true or false"};
        item.loop = e["loop"].get<bool>();
    }
    if (e.contains("group")) {
        const json& g = e["group"];
        // Comparing json with text is simply false for another type, so a number or list falls
        // through to the error without a type test.
        if (g == "music") item.group = AudioGroup::Music;
        else if (g == "sfx") item.group = AudioGroup::Sfx;
        else throw BadKey{"group", "must be \"music\" or \"sfx\""};
    }
    return item;
}

}  // namespace

// A file that cannot be opened counts as one error, so the registered data check fails, while the
// caller still gets a usable empty bank.
AudioBank AudioBank::Load(const std::string& dir) {
    const std::string path = (fs::path(dir) / "bank.json").string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LogError("[Audio] Cannot read the sound bank: " + path);
        AudioBank bank;
        bank.errors_ = 1;
        return bank;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), dir, path);
}

// Text that is not a JSON object gives an empty bank with one error. Otherwise the error count
// equals the number of entries skipped.
AudioBank AudioBank::Parse(std::string_view text, const std::string& dir, const std::string& source) {
    AudioBank bank;
    json root;
    if (std::string error; !ParseJson(text, root, error)) {
        LogError(fmt::format("[Audio] {}: {}; no sounds loaded", source, error));
        bank.errors_ = 1;
        return bank;
    }
    if (!root.is_object()) {
        LogError(fmt::format("[Audio] {}: must be an object of audio ids; no sounds loaded", source));
        bank.errors_ = 1;
        return bank;
    }
    for (const auto& [id, entry] : root.items()) {
        try {
            bank.Add(ParseItem(id, entry, dir));
        } catch (const BadKey& bad) {
            ++bank.errors_;
            if (bad.key.empty()) LogError(fmt::format("[Audio] {}: \"{}\": {}; skipped", source, id, bad.why));
            else LogError(fmt::format("[Audio] {}: \"{}\" key \"{}\": {}; skipped", source, id, bad.key, bad.why));
        } catch (const json::exception& e) {
            // An access the checks did not foresee throws the JSON library's own exception; it
            // costs the one entry, just like a BadKey.
            ++bank.errors_;
            LogError(fmt::format("[Audio] {}: \"{}\": {}; skipped", source, id, e.what()));
        }
    }
    return bank;
}

// Looks up without building a string, as the map compares transparently. The pointer leads into a
// map node: adding other ids leaves it valid, adding the same id overwrites the item behind it,
// and it ends with the bank.
const AudioItem* AudioBank::Find(std::string_view id) const {
    const auto it = items_.find(id);
    return it == items_.end() ? nullptr : &it->second;
}

// The id is copied out first because item is moved in the same call. An id already present has its
// item replaced.
void AudioBank::Add(AudioItem item) {
    std::string id = item.id;
    items_.insert_or_assign(std::move(id), std::move(item));
}

}  // namespace engine
