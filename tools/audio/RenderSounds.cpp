// render_sounds: every id of the sound bank to a WAV file, headless, and the checks the tests run.
//
//   render_sounds [--bank DIR] [--out DIR] [--check] [ID...]
//
// --bank  the folder holding bank.json (default: the game's assets/audio)
// --out   where the WAV files go (default: none written)
// --check print every sound that is silent, clipped, clicks or sounds like another; exit 1 if any
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include <fmt/format.h>

#include "engine/base/Assets.h"
#include "tools/audio/SoundCheck.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::string bankDir = engine::AssetPath("audio"), outDir;
    bool check = false;
    std::set<std::string> only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--bank" || arg == "--out") && i + 1 < argc) (arg == "--bank" ? bankDir : outDir) = argv[++i];
        else if (arg == "--check") check = true;
        else if (arg.starts_with("--")) {
            std::fprintf(stderr, "usage: render_sounds [--bank DIR] [--out DIR] [--check] [ID...]\n");
            return 2;
        } else only.insert(arg);
    }
    const engine::AudioBank bank = engine::AudioBank::Load(bankDir);
    if (bank.Size() == 0) return 1;
    const soundcheck::RenderMixer mixer;
    if (!mixer.HasSoundfont()) std::printf("no General MIDI soundfont: MIDI clips render on their synth\n");
    if (!outDir.empty()) fs::create_directories(outDir);
    std::vector<soundcheck::Rendered> sounds;
    int failed = 0;
    for (const auto& [id, item] : bank.Items()) {
        if (!only.empty() && !only.count(id)) continue;
        soundcheck::Rendered r;
        std::string error;
        if (!soundcheck::Render(item, mixer, r, error)) {
            std::printf("%-22s cannot render: %s\n", id.c_str(), error.c_str());
            ++failed;
            continue;
        }
        int peak = 0;
        for (const int16_t s : r.pcm.samples) peak = std::max(peak, std::abs(int(s)));
        std::printf("%-22s %6.2f s  %-5s %s  peak %5.1f dB\n", id.c_str(), r.pcm.Seconds(), r.source.c_str(),
                    r.loop ? "loop" : "once", peak > 0 ? 20 * std::log10(peak / 32767.0) : -99.0);
        if (!outDir.empty()) {
            const auto wav = engine::AudioSynth::EncodeWav(r.pcm);
            std::ofstream(fs::path(outDir) / (id + ".wav"), std::ios::binary)
                .write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
        }
        sounds.push_back(std::move(r));
    }
    if (!check) return failed ? 1 : 0;
    const auto problems = soundcheck::CheckAll(sounds);
    for (const auto& p : problems) std::printf("PROBLEM %s: %s\n", p.id.c_str(), p.what.c_str());
    std::printf("%zu sounds, %zu problems\n", sounds.size(), problems.size() + size_t(failed));
    return problems.empty() && !failed ? 0 : 1;
}
