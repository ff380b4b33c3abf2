// The sound bank reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/audio/AudioBank.h"
#include "FuzzSupport.h"

// Hands the raw bytes to the bank parser as text, with the process's private data folder beside
// them, and ignores the result.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::AudioBank::Parse(std::string_view(reinterpret_cast<const char*>(data), size), fuzz::DataDir());
    fuzz::EndInput();
    return 0;
}
