#pragma once
// Music written as standard MIDI files, rendered by the MIDI synthesiser with a General MIDI
// soundfont into a chunk that loops on the piece's exact length.
#include <cstddef>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/SoundfontView.h"

struct Mix_Chunk;

namespace engine {

bool IsMidiPath(const std::string& path);

// The soundfont the mixer plays MIDI with: SDL_SOUNDFONTS when it is set, else the first
// General MIDI soundfont installed. Empty when there is none.
std::string FindSoundfont();

// Points the mixer at FindSoundfont(); false when there is none. From the main thread.
bool UseSoundfont();

// The presets a standard MIDI file can select, with the synthesiser's fallbacks for a missing
// one: each program its channels change to (channel 10's in the drum bank), and the first
// piano and drum kit every channel starts on. False when the file cannot be read, or selects
// banks or sends system-exclusive messages (then what it plays is the synthesiser's choice).
bool MidiPresets(const std::string& path, std::set<Preset>& presets);

// Length of a standard MIDI file up to its last end-of-track, in seconds; negative when the
// file cannot be read.
double MidiLengthSeconds(const std::string& path);

// Decodes path in the open mixer's output format (signed 16-bit), reading only the soundfont's
// instruments it plays. A looping piece is cut to its length with what still rings carried
// over its start; every piece is brought to one peak level. Null on failure, with the reason in error. Safe to call from a worker thread.
Mix_Chunk* DecodeMidi(const std::string& path, bool loop, std::string& error);

// A decoded piece whose samples are in a file of their own, mapped read-only: the system reads
// them in as they play and Release lets go of what has been read, so a piece costs next to no
// memory while it plays. The file is deleted as soon as it is made and goes with the mapping.
class MappedPiece {
public:
    ~MappedPiece();
    MappedPiece(const MappedPiece&) = delete;
    MappedPiece& operator=(const MappedPiece&) = delete;
    // Plays the samples; freed with the piece, so no channel may be playing it then.
    Mix_Chunk* chunk() const { return chunk_; }
    // Drops the pages read so far; what plays next is read again from the file.
    void Release();

private:
    MappedPiece() = default;
    friend std::unique_ptr<MappedPiece> DecodeMidiToFile(const std::string&, bool, const std::string&, std::string&,
                                                         bool&);
    void* data_ = nullptr;
    size_t bytes_ = 0;
    Mix_Chunk* chunk_ = nullptr;
};

// DecodeMidi with the samples written to a file in `dir` as they are rendered (the same
// samples). Null on failure, with the reason in error; noFile says the fault was the file's
// (it could not be made or written: the caller may decode into memory instead). Safe from a
// worker thread.
std::unique_ptr<MappedPiece> DecodeMidiToFile(const std::string& path, bool loop, const std::string& dir,
                                              std::string& error, bool& noFile);

}  // namespace engine
