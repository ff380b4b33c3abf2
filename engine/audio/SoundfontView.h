#pragma once
// A soundfont file seen with only some of its presets. The preset list is rewritten; every
// instrument and sample stays as it is, so a synthesiser loading the view builds only the
// instruments those presets play (a General MIDI font holds thousands of zones, a piece plays
// a handful), and sounds exactly as it would with the whole font.
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;

namespace engine {

using Preset = std::pair<int, int>;  // bank, program

class SoundfontView {
public:
    SoundfontView() = default;
    ~SoundfontView();
    SoundfontView(const SoundfontView&) = delete;
    SoundfontView& operator=(const SoundfontView&) = delete;

    // False, with the reason, when the file is not a soundfont this can read.
    bool Open(const std::string& path, const std::set<Preset>& keep, std::string& error);
    long long size() const { return size_; }
    int keptPresets() const { return kept_; }
    // n bytes of the view from `at`; false past its end or when the file cannot be read.
    bool Read(long long at, void* out, long long n);
    // Loads the opened view into `synth`, made with `settings`, as its soundfont; false when it
    // refuses it. The view must outlive the synthesiser, which reads its samples as it plays.
    bool LoadInto(fluid_synth_t* synth, fluid_settings_t* settings);

private:
    std::FILE* file_ = nullptr;
    long long size_ = 0;
    long long pdtaAt_ = 0;   // where the preset data's list starts, in the file and the view
    long long pdtaEnd_ = 0;  // where it ends in the file
    uint8_t riff_[12] = {};  // the file's header, its size mended
    std::vector<uint8_t> pdta_;  // the rewritten list, header included
    int kept_ = 0;
    std::string name_;  // what the synthesiser opens it by
};

}  // namespace engine
