/*
 * Presents a soundfont with a shortened preset list as one continuous run of bytes, and lets
 * FluidSynth load that run as if it were a file. Open walks the RIFF chunks, copies the preset
 * data into memory, has Rewrite cut it down and works out the new total size. Read then joins the
 * mended header, the file's own bytes and the new list on demand. LoadInto enters the view under a
 * unique name in a map guarded by a mutex, where the loader's callbacks look it up. Open has to
 * succeed before LoadInto, and a view takes each of them once.
 */
#include "engine/audio/SoundfontView.h"

#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>

namespace engine {
namespace {

constexpr size_t kPresetHeader = 38, kBag = 4, kModulator = 10, kGenerator = 4;

// Lowest byte first, whatever the host's own order: the bytes 2C 01 give 0x012C, which is 300.
uint32_t Le(const uint8_t* p, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

void PutLe(uint8_t* p, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) p[i] = uint8_t(v >> (8 * i));
}

void Append(std::vector<uint8_t>& out, const uint8_t* p, size_t n) { out.insert(out.end(), p, p + n); }

void AppendChunk(std::vector<uint8_t>& out, const char* id, const std::vector<uint8_t>& body) {
    Append(out, reinterpret_cast<const uint8_t*>(id), 4);
    uint8_t size[4];
    PutLe(size, uint32_t(body.size()), 4);
    Append(out, size, 4);
    Append(out, body.data(), body.size());
}

bool ReadAt(std::FILE* f, long long at, void* out, size_t n) {
    return std::fseek(f, long(at), SEEK_SET) == 0 && std::fread(out, 1, n, f) == n;
}

// The sub-chunks of the preset data list, by id.
struct PresetData {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> chunks;
    const std::vector<uint8_t>* Find(const char* id) const {
        for (const auto& [name, body] : chunks)
            if (name == id) return &body;
        return nullptr;
    }
};

// The preset list, bags, modulators and generators of the kept presets only, indices rebased;
// every other chunk as it was. False when the lists don't hold together.
bool Rewrite(const PresetData& in, const std::set<Preset>& keep, std::vector<uint8_t>& list, int& kept) {
    const auto *phdr = in.Find("phdr"), *pbag = in.Find("pbag"), *pmod = in.Find("pmod"), *pgen = in.Find("pgen");
    // At least two headers are needed, a real preset and the closing record. The closing records
    // of phdr and pbag only mark where the one before them stops, so the counts below are one less
    // than the records.
    if (!phdr || !pbag || !pmod || !pgen || phdr->size() % kPresetHeader || phdr->size() < 2 * kPresetHeader ||
        pbag->size() % kBag || pbag->size() < kBag || pmod->size() % kModulator || pgen->size() % kGenerator)
        return false;
    const size_t presets = phdr->size() / kPresetHeader - 1;  // the last one ends the list
    const size_t bags = pbag->size() / kBag - 1;
    // A preset's bags run from its own first index up to the next header's, and a bag's generators
    // and modulators run up to the next bag's in the same way. That is why the loops below read
    // entries p + 1 and b + 1.
    auto bagOf = [&](size_t preset) { return Le(phdr->data() + preset * kPresetHeader + 24, 2); };
    auto genOf = [&](size_t bag) { return Le(pbag->data() + bag * kBag, 2); };
    auto modOf = [&](size_t bag) { return Le(pbag->data() + bag * kBag + 2, 2); };
    std::vector<uint8_t> headers, bagsOut, mods, gens;
    kept = 0;
    for (size_t p = 0; p < presets; ++p) {
        const uint8_t* h = phdr->data() + p * kPresetHeader;
        const size_t first = bagOf(p), last = bagOf(p + 1);
        // These indices come from the file, so they are checked before they serve as ranges, for
        // dropped presets too. last may equal bags, since genOf(b + 1) can still read the closing
        // bag.
        if (first > last || last > bags) return false;
        if (!keep.count({int(Le(h + 22, 2)), int(Le(h + 20, 2))})) continue;
        ++kept;
        Append(headers, h, kPresetHeader);
        // The copied header still names its old first bag, so it gets the number of bags written
        // so far. If the first kept preset brought 3 bags, the second one starts at 3.
        PutLe(headers.data() + headers.size() - kPresetHeader + 24, uint32_t(bagsOut.size() / kBag), 2);
        for (size_t b = first; b < last; ++b) {
            const size_t g0 = genOf(b), g1 = genOf(b + 1), m0 = modOf(b), m1 = modOf(b + 1);
            if (g0 > g1 || g1 * kGenerator > pgen->size() || m0 > m1 || m1 * kModulator > pmod->size()) return false;
            uint8_t bag[kBag];
            // A bag names the record counts as they stand before its own records are added, so
            // this has to come ahead of the appends to gens and mods.
            PutLe(bag, uint32_t(gens.size() / kGenerator), 2);
            PutLe(bag + 2, uint32_t(mods.size() / kModulator), 2);
            Append(bagsOut, bag, kBag);
            Append(gens, pgen->data() + g0 * kGenerator, (g1 - g0) * kGenerator);
            Append(mods, pmod->data() + m0 * kModulator, (m1 - m0) * kModulator);
        }
    }
    if (kept == 0) return false;
    // The closing records: the list's end names the bag count, the bag's the totals.
    Append(headers, phdr->data() + presets * kPresetHeader, kPresetHeader);
    PutLe(headers.data() + headers.size() - kPresetHeader + 24, uint32_t(bagsOut.size() / kBag), 2);
    uint8_t bag[kBag];
    PutLe(bag, uint32_t(gens.size() / kGenerator), 2);
    PutLe(bag + 2, uint32_t(mods.size() / kModulator), 2);
    Append(bagsOut, bag, kBag);
    // The blank records that end the two lists are added after the totals were taken, so the
    // closing bag points at them.
    mods.resize(mods.size() + kModulator, 0);
    gens.resize(gens.size() + kGenerator, 0);

    std::vector<uint8_t> body = {'p', 'd', 't', 'a'};
    // Only the preset lists were renumbered. The instrument and sample headers pass through in
    // their old order, so the instrument numbers inside the copied generators still hold.
    for (const auto& [id, chunk] : in.chunks) {
        const std::vector<uint8_t>* replaced = id == "phdr" ? &headers : id == "pbag" ? &bagsOut
                                             : id == "pmod" ? &mods : id == "pgen" ? &gens : nullptr;
        AppendChunk(body, id.c_str(), replaced ? *replaced : chunk);
    }
    list.clear();
    AppendChunk(list, "LIST", body);
    return true;
}

// The trimmed soundfonts the synthesiser is loading, by the names it opens them by (its file
// callbacks are handed a name and nothing else).
std::mutex gViewsMutex;
std::map<std::string, SoundfontView*> gViews;

struct ViewHandle {
    SoundfontView* view;
    long long at = 0;
};

void* OpenView(const char* name) {
    const std::lock_guard lock(gViewsMutex);
    const auto it = gViews.find(name ? name : "");
    return it == gViews.end() ? nullptr : new ViewHandle{it->second};
}
// All or nothing: a read that would run past the end fails and leaves the position where it was.
int ReadView(void* out, fluid_long_long_t n, void* handle) {
    auto* h = static_cast<ViewHandle*>(handle);
    if (!h->view->Read(h->at, out, n)) return FLUID_FAILED;
    h->at += n;
    return FLUID_OK;
}
int SeekView(void* handle, fluid_long_long_t offset, int origin) {
    auto* h = static_cast<ViewHandle*>(handle);
    const long long from = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? h->at : h->view->size();
    if (from + offset < 0 || from + offset > h->view->size()) return FLUID_FAILED;
    h->at = from + offset;
    return FLUID_OK;
}
fluid_long_long_t TellView(void* handle) { return static_cast<ViewHandle*>(handle)->at; }
int CloseView(void* handle) {
    delete static_cast<ViewHandle*>(handle);
    return FLUID_OK;
}

}  // namespace

SoundfontView::~SoundfontView() {
    if (!name_.empty()) {
        const std::lock_guard lock(gViewsMutex);
        gViews.erase(name_);
    }
    if (file_) std::fclose(file_);
}

bool SoundfontView::LoadInto(fluid_synth_t* synth, fluid_settings_t* settings) {
    if (!size_ || !name_.empty()) return false;
    // This is FluidSynth's stock loader with just its file access replaced, so the parsing stays
    // the library's own.
    fluid_sfloader_t* loader = new_fluid_defsfloader(settings);
    if (!loader) return false;
    fluid_sfloader_set_callbacks(loader, OpenView, ReadView, SeekView, TellView, CloseView);
    fluid_synth_add_sfloader(synth, loader);  // the synthesiser owns it now
    static std::atomic<int> serial{0};
    name_ = "trimmed-soundfont-" + std::to_string(++serial);
    {
        // The lock ends with this block because fluid_synth_sfload calls OpenView, which takes the
        // same mutex; holding it across that call would deadlock.
        const std::lock_guard lock(gViewsMutex);
        gViews[name_] = this;
    }
    return fluid_synth_sfload(synth, name_.c_str(), 1) != FLUID_FAILED;
}

bool SoundfontView::Open(const std::string& path, const std::set<Preset>& keep, std::string& error) {
    if (file_ || !name_.empty()) {
        error = "a soundfont view is opened once";
        return false;
    }
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) {
        error = "the soundfont " + path + " cannot be read";
        return false;
    }
    // Set ahead of time for the early returns below, and cleared once everything has worked.
    error = "the soundfont " + path + " is not one this can trim";
    long long fileSize = 0;
    if (std::fseek(file_, 0, SEEK_END) != 0 || (fileSize = std::ftell(file_)) < 12) return false;
    if (!ReadAt(file_, 0, riff_, sizeof riff_) || std::memcmp(riff_, "RIFF", 4) || std::memcmp(riff_ + 8, "sfbk", 4))
        return false;
    const long long riffEnd = std::min<long long>(fileSize, 8 + (long long)Le(riff_ + 4, 4));
    PresetData data;
    for (long long at = 12; at + 8 <= riffEnd;) {
        uint8_t head[12];
        if (!ReadAt(file_, at, head, 12)) return false;
        // A chunk of odd size is followed by a pad byte that its size doesn't count: one of 7
        // bytes at 100 ends at 100 + 8 + 7 + 1 = 116.
        const long long size = Le(head + 4, 4), end = at + 8 + size + (size & 1);
        if (end > riffEnd) return false;
        if (!std::memcmp(head, "LIST", 4) && !std::memcmp(head + 8, "pdta", 4)) {
            pdtaAt_ = at;
            pdtaEnd_ = end;
            for (long long sub = at + 12; sub + 8 <= at + 8 + size;) {
                uint8_t h[8];
                if (!ReadAt(file_, sub, h, 8)) return false;
                const long long n = Le(h + 4, 4);
                if (sub + 8 + n > at + 8 + size) return false;
                std::vector<uint8_t> body(static_cast<size_t>(n));
                if (n && !ReadAt(file_, sub + 8, body.data(), body.size())) return false;
                data.chunks.emplace_back(std::string(reinterpret_cast<char*>(h), 4), std::move(body));
                sub += 8 + n + (n & 1);
            }
        }
        at = end;
    }
    if (!pdtaEnd_ || !Rewrite(data, keep, pdta_, kept_)) return false;
    // A file of 10,000 bytes whose list ran from 8,000 to 9,000 and shrank to 200 gives a view of
    // 9,200. The size in the RIFF header drops by the same 800.
    size_ = fileSize - (pdtaEnd_ - pdtaAt_) + (long long)pdta_.size();
    PutLe(riff_ + 4, uint32_t(Le(riff_ + 4, 4) - (pdtaEnd_ - pdtaAt_) + pdta_.size()), 4);
    error.clear();
    return true;
}

bool SoundfontView::Read(long long at, void* out, long long n) {
    if (at < 0 || n < 0 || at + n > size_) return false;
    auto* to = static_cast<uint8_t*>(out);
    const long long listEnd = pdtaAt_ + (long long)pdta_.size();
    // Each turn serves one stretch from a single source and stops at its border, so a read across
    // header, file and list is put together piece by piece.
    while (n > 0) {
        long long run = 0;
        if (at < (long long)sizeof riff_) {
            run = std::min<long long>(n, (long long)sizeof riff_ - at);
            std::memcpy(to, riff_ + at, size_t(run));
        } else if (at < pdtaAt_ || at >= listEnd) {
            // The file's own bytes: before the list, or after it (shifted by its new size).
            const long long stop = at < pdtaAt_ ? pdtaAt_ : size_;
            run = std::min(n, stop - at);
            // With a list at 8,000 that ended at 9,000 and now takes 200 bytes, view byte 8,250
            // comes from 8,250 - 8,200 + 9,000 = 9,050 in the file.
            const long long from = at < pdtaAt_ ? at : at - listEnd + pdtaEnd_;
            if (!ReadAt(file_, from, to, size_t(run))) return false;
        } else {
            run = std::min(n, listEnd - at);
            std::memcpy(to, pdta_.data() + (at - pdtaAt_), size_t(run));
        }
        to += run;
        at += run;
        n -= run;
    }
    return true;
}

}  // namespace engine
