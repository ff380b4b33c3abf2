#pragma once
// Music written as standard MIDI files, rendered by the MIDI synthesiser with a General MIDI
// soundfont into a chunk that loops on the piece's exact length.
#include <string>

struct Mix_Chunk;

namespace engine {

bool IsMidiPath(const std::string& path);

// The soundfont the mixer plays MIDI with: SDL_SOUNDFONTS when it is set, else the first
// General MIDI soundfont installed. Empty when there is none.
std::string FindSoundfont();

// Points the mixer at FindSoundfont(); false when there is none. From the main thread.
bool UseSoundfont();

// Length of a standard MIDI file up to its last end-of-track, in seconds; negative when the
// file cannot be read.
double MidiLengthSeconds(const std::string& path);

// Decodes path in the open mixer's output format (signed 16-bit), reading only the soundfont's
// instruments it plays. A looping piece is cut to its length with what still rings carried
// over its start; every piece is brought to one peak level. Null on failure, with the reason in error. Safe to call from a worker thread.
Mix_Chunk* DecodeMidi(const std::string& path, bool loop, std::string& error);

}  // namespace engine
