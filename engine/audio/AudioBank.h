#pragma once
// The sound bank: every audio id the game names, read from assets/audio/bank.json.
//
//   {
//     "S1_Click": { "synth": { "waveform": "square", "frequency": 1200, "slideTo": 700,
//                              "length": 0.06, "attack": 0.002, "decay": 0.02, "sustain": 0.4,
//                              "release": 0.02, "volume": 0.6 } },
//     "Music_track_2": { "synth": { "waveform": "triangle",
//                                   "notes": [["C4", 0.5], ["E4", 0.5], ["rest", 0.25], [392, 0.5]] },
//                        "loop": true, "group": "music", "volume": 0.7 },
//     "U1_Water": { "clip": "water.wav", "synth": { "waveform": "noise", "frequency": 3000 } },
//     "U1_Knock": { "synth": { "volume": 0.7, "layers": [
//         { "waveform": "sine", "frequency": 180, "partials": [1, [2.3, 0.4]], "length": 0.15, ... },
//         { "waveform": "noise", "filter": { "type": "bandpass", "cutoff": 2000, "q": 2 }, "start": 0.01,
//           "repeat": { "count": 3, "every": 0.2, "jitter": 0.3, "pitchJitter": 2 }, ... } ] } },
//     "Music_track_3": { "clip": "music/Music_track_3.mid", "synth": { ... }, "loop": true, "group": "music" }
//   }
//
// A "synth" is one voice or a mix of "layers"; a voice may add "partials" (levels of the
// harmonics, or [ratio, level] pairs), a "filter" (lowpass, highpass, bandpass with a cutoff that
// may glide to cutoffTo), "vibrato" and "tremolo" ({ "rate" Hz, "depth" }), and as a layer a
// "start" time and a "repeat". A noise voice without a frequency is white noise. A ".mid" clip is
// music played through the mixer's MIDI synthesiser with a General MIDI soundfont; without a
// soundfont its synth plays instead.
//
// Each entry has a "clip" (a sample file relative to the bank's folder) or a "synth", or both
// (the synth stands in while the sample file is missing). Optional: "volume" 0..1 (1), "loop"
// (false), "group" "music" or "sfx" ("sfx"). A bad entry is skipped with one error line naming
// its id and key; the rest of the bank loads.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioSynth.h"

namespace engine {

enum class AudioGroup { Music, Sfx };

struct AudioItem {
    std::string id;
    std::string clipPath;  // full path of an existing sample file, or empty
    std::optional<SynthDesc> synth;
    float volume = 1;
    bool loop = false;
    AudioGroup group = AudioGroup::Sfx;
};

class AudioBank {
public:
    // Reads dir/bank.json. A missing or unreadable file gives an empty bank and one error line.
    static AudioBank Load(const std::string& dir);
    // Parses text; clip paths resolve against dir. source names the file in error lines.
    static AudioBank Parse(std::string_view text, const std::string& dir,
                           const std::string& source = "bank.json");

    const AudioItem* Find(std::string_view id) const;
    void Add(AudioItem item);
    size_t Size() const { return items_.size(); }
    int ErrorCount() const { return errors_; }
    const std::map<std::string, AudioItem, std::less<>>& Items() const { return items_; }

private:
    std::map<std::string, AudioItem, std::less<>> items_;
    int errors_ = 0;
};

}  // namespace engine
