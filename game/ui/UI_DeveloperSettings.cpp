/*
 * Turns the settings file's "developer" object into tap codes, a salt and a digest, and checks
 * typed passcodes against that digest. Load parses the file and passes the document on to
 * FromJson, which fills the two halves separately, so a bad tap sequence leaves a good passcode
 * usable and the other way round. A half that fails to read keeps its empty value, which stands
 * for locked. HashOf and PasscodeMatches share one way of joining salt and passcode.
 */
#include "game/ui/UI_DeveloperSettings.h"

#include "engine/base/Assets.h"
#include "engine/base/DataCheck.h"
#include "engine/base/Log.h"
#include "engine/core/SceneLoader.h"

namespace Amberlane::UI {
namespace {
constexpr const char* kTag = "[DeveloperSettings] ";

// Registered during static initialisation. The result of Load is dropped: faults in the data show
// as logged errors, not through the returned value.
const bool kChecked = [] {
    engine::RegisterDataCheck(std::string(DeveloperSettings::kFile) + " (developer)", [] {
        DeveloperSettings::Load();
        return true;
    });
    return true;
}();

// Salt first, then passcode, with nothing between: salt "ab" and passcode "12" are hashed as
// "ab12". Changing the order would invalidate hashes already stored in the settings.
std::string Joined(const std::string& passcodeSalt, std::string_view passcode) {
    std::string salted = passcodeSalt;
    salted += passcode;
    return salted;
}
}  // namespace

DeveloperSettings DeveloperSettings::Load() {
    nlohmann::json document;
    std::vector<engine::LoadProblem> problems;
    if (!engine::SceneLoader::ParseFile(kFile, engine::AssetPath(kFile), document, problems)) {
        for (const auto& p : problems) engine::LogError(std::string(kTag) + p.Line());
        engine::LogError(std::string(kTag) + "No settings read; the developer panel stays locked");
        return {};
    }
    return FromJson(document, kFile);
}

DeveloperSettings DeveloperSettings::FromJson(const nlohmann::json& document, const std::string& label) {
    DeveloperSettings settings;
    const auto developer = document.is_object() ? document.find("developer") : document.end();
    if (!document.is_object() || developer == document.end() || !developer->is_object()) {
        engine::LogError(std::string(kTag) + label + ": no \"developer\" object; the developer panel stays locked");
        return settings;
    }
    const auto sequence = developer->find("tapSequence");
    if (sequence != developer->end() && sequence->is_array() && !sequence->empty()) {
        for (const auto& code : *sequence) {
            if (!code.is_number_integer()) {
                engine::LogError(std::string(kTag) + label + ": \"tapSequence\" holds a value that is not a whole number");
                // Codes read before the bad one go too: [1, 4, "x"] ends as an empty sequence, not
                // as the shorter 1, 4.
                settings.tapSequence.clear();
                break;
            }
            settings.tapSequence.push_back(code.get<int>());
        }
    } else {
        engine::LogError(std::string(kTag) + label + ": \"tapSequence\" is missing or empty");
    }
    const auto salt = developer->find("passcodeSalt");
    const auto hash = developer->find("passcodeHash");
    if (salt != developer->end() && salt->is_string() && hash != developer->end() && hash->is_string()) {
        settings.passcodeSalt = salt->get<std::string>();
        // The salt may be set while the hash stays empty, so PasscodeMatches goes by the hash
        // alone.
        settings.passcodeHash = Utility::DigestFromHex(hash->get<std::string>());
        if (!settings.passcodeHash)
            engine::LogError(std::string(kTag) + label + ": \"passcodeHash\" is not 64 hex digits; no passcode is accepted");
    } else {
        engine::LogError(std::string(kTag) + label + ": \"passcodeSalt\" or \"passcodeHash\" is missing; no passcode is accepted");
    }
    return settings;
}

std::string DeveloperSettings::HashOf(std::string_view salt, std::string_view passcode) {
    return Utility::ToHex(Utility::Sha256(Joined(std::string(salt), passcode)));
}

bool DeveloperSettings::PasscodeMatches(std::string_view typed) const {
    if (!passcodeHash) return false;
    return Utility::ConstantTimeEquals(Utility::Sha256(Joined(passcodeSalt, typed)), *passcodeHash);
}

}  // namespace Amberlane::UI
