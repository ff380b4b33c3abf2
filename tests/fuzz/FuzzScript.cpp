// The input-script parser.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/automation/Script.h"
#include "FuzzSupport.h"

// Feeds the raw bytes to the script parser as one text view. Errors go into a vector local to the
// input and are not checked.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> errors;
    engine::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size), errors);
    fuzz::EndInput();
    return 0;
}
