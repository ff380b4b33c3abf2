#pragma once
// The developer panel's settings from data/settings.json: the tap codes that call the panel
// and the passcode, kept only as SHA-256 of salt + passcode (lower-case hex):
//   "developer": { "tapSequence": [1, 4, 2, 3], "passcodeSalt": "...", "passcodeHash": "..." }
// Missing or malformed settings are logged once per load and leave the panel locked.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/utility/Sha256.h"

namespace Amberlane::UI {

struct DeveloperSettings {
    static constexpr const char* kFile = "data/settings.json";

    std::vector<int> tapSequence;  // empty: the panel can't be called
    std::string passcodeSalt;
    std::optional<Utility::Sha256Digest> passcodeHash;  // none: no passcode is accepted

    static DeveloperSettings Load();
    // From the document's "developer" object; what is wrong goes to the log under `label`.
    static DeveloperSettings FromJson(const nlohmann::json& document, const std::string& label);

    // The same hash the settings keep, for setting a new passcode.
    static std::string HashOf(std::string_view salt, std::string_view passcode);
    // Every byte of the hash is compared, whatever the first difference.
    bool PasscodeMatches(std::string_view typed) const;
};

}  // namespace Amberlane::UI
