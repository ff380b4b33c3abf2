// The CSV reader and the two readers built on it: the term table and the table store.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/data/Csv.h"
#include "engine/data/TableStore.h"
#include "engine/data/TermTable.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::ParseCsv(text, "fuzz.csv");
    engine::TermTable terms;
    terms.LoadText(text, "fuzz.csv");
    engine::Table::Parse(text, "fuzz.csv");
    fuzz::EndInput();
    return 0;
}
