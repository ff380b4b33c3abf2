/*
 * Holds the journal, created empty on the first call.
 */
#include "UiTestKit.h"

namespace uitest {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

}  // namespace uitest
