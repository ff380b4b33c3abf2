/*
 * Supplies the start screen's links and platform from the settings file, and runs the link buttons
 * that use them. The public getters go through Get, which loads on first use into one shared
 * State; Reload fills it from the override text if there is one, else from the file. Parse checks
 * addresses on the way in, so an empty string means no link to callers. A button takes its address
 * once, in Awake, and a later Reload doesn't change it.
 */
#include "game/ui/UI_SocialMedia.h"

#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/base/Assets.h"
#include "engine/base/DataCheck.h"
#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/controller/AnalyticsController.h"
#include "game/ui/UIManager.h"

namespace Amberlane::UI {
namespace {

const auto kReg = engine::Register<UI_SocialMedia>("UI_SocialMedia")
                      .Field("socialMediaName", &UI_SocialMedia::socialMediaName)
                      .Field("url", &UI_SocialMedia::url)
                      .Handler("OnClick", &UI_SocialMedia::OnClick);

constexpr const char* kFile = "data/settings.json";

// The defaults are the fallback for unreadable settings: desktop, no links. The map's std::less<>
// lets SocialPage search by string_view without building a string.
struct Values {
    StartScreenSettings::Platform platform = StartScreenSettings::Platform::Desktop;
    std::string communityInvite;
    std::string storePage;
    std::map<std::string, std::string, std::less<>> socialPages;
};

struct State {
    Values values;
    bool loaded = false;
    std::optional<std::string> override;
};

// A function-local static is built on first use, so it is ready even for a call made during static
// initialisation.
State& S() {
    static State state;
    return state;
}

// An address the game may open, or "" (with a warning for one it must not).
std::string Usable(const nlohmann::json& j, const std::string& what) {
    if (!j.is_string()) {
        // A null, which also stands for a missing key, is a link left out on purpose and gets no
        // warning.
        if (!j.is_null()) engine::LogWarning("[Settings] " + what + " is not an address; the link is hidden");
        return {};
    }
    std::string url = j.get<std::string>();
    if (url.empty()) return {};
    if (!engine::Application::IsAllowedURL(url)) {
        engine::LogWarning("[Settings] " + what + " is not an https address; the link is hidden: " + url);
        return {};
    }
    return url;
}

Values Parse(const std::string& text, const std::string& label) {
    Values v;
    nlohmann::json doc;
    std::string error;
    if (!engine::ParseJson(text, doc, error) || !doc.is_object()) {
        // Text such as [] parses without an error but is no object, so the reason is filled in
        // here.
        if (error.empty()) error = "not a JSON object";
        engine::LogError("[Settings] " + label + " cannot be read (" + error + "); desktop build without links");
        return v;
    }
    // A missing key means desktop without a warning. A value that isn't text, such as 5, becomes
    // "" and ends in the warning below, with desktop kept.
    const std::string platform =
        !doc.contains("platform") ? "desktop" : doc["platform"].is_string() ? doc["platform"].get<std::string>() : "";
    if (platform == "phone") v.platform = StartScreenSettings::Platform::Phone;
    else if (platform != "desktop")
        engine::LogWarning("[Settings] Unknown platform \"" + platform + "\"; the desktop's controls are used");
    const nlohmann::json links = doc.value("links", nlohmann::json::object());
    if (!links.is_object()) return v;
    v.communityInvite = Usable(links.value("communityInvite", nlohmann::json()), "links.communityInvite");
    v.storePage = Usable(links.value("storePage", nlohmann::json()), "links.storePage");
    // Pages are judged one by one: a bad address drops its own entry and the others stay.
    const nlohmann::json pages = links.value("socialPages", nlohmann::json::object());
    if (pages.is_object())
        for (const auto& [name, address] : pages.items())
            if (std::string url = Usable(address, "links.socialPages." + name); !url.empty())
                v.socialPages.emplace(name, std::move(url));
    return v;
}

// The reference points into the shared state, whose contents the next Reload replaces; the public
// getters return copies.
const Values& Get() {
    State& s = S();
    if (!s.loaded) StartScreenSettings::Reload();
    return s.values;
}

// Fails only when the file can't be read. Bad contents are logged by Parse, whose result is
// dropped, so the check leaves the loaded values alone.
const bool kChecked = [] {
    engine::RegisterDataCheck(kFile, [] {
        std::string text;
        if (!engine::ReadTextFile(engine::AssetPath(kFile), text)) return false;
        Parse(text, kFile);
        return true;
    });
    return true;
}();

}  // namespace

void StartScreenSettings::Reload() {
    State& s = S();
    // Set before reading, so a missing file is tried and warned about once, not on each getter
    // call.
    s.loaded = true;
    if (s.override) {
        s.values = Parse(*s.override, "the test settings");
        return;
    }
    std::string text;
    if (!engine::ReadTextFile(engine::AssetPath(kFile), text)) {
        engine::LogWarning(std::string("[Settings] No ") + kFile + "; desktop build without links");
        // Clears what an earlier load or override left behind.
        s.values = {};
        return;
    }
    s.values = Parse(text, kFile);
}

void StartScreenSettings::Override(std::string_view json) {
    S().override = std::string(json);
    Reload();
}

// Reads nothing yet; the next getter finds loaded false and goes back to the file.
void StartScreenSettings::ClearOverride() {
    S().override.reset();
    S().loaded = false;
}

StartScreenSettings::Platform StartScreenSettings::platform() { return Get().platform; }
std::string StartScreenSettings::CommunityInvite() { return Get().communityInvite; }
std::string StartScreenSettings::StorePage() { return Get().storePage; }

std::string StartScreenSettings::SocialPage(std::string_view name) {
    const auto& pages = Get().socialPages;
    const auto it = pages.find(name);
    return it == pages.end() ? std::string() : it->second;
}

void UI_SocialMedia::Awake() {
    if (std::string page = StartScreenSettings::SocialPage(socialMediaName); !page.empty()) url = std::move(page);
    // The url set in the scene has not been through Usable, so the address is tested here
    // whichever source it came from.
    if (!engine::Application::IsAllowedURL(url)) {
        url.clear();
        gameObject().SetActive(false);
    }
}

void UI_SocialMedia::OnClick() {
    if (UIManager::Get().IsShowingUI()) return;
    if (url.empty()) return;
    engine::Application::OpenURL(url);
    // Reports the page's name, not its address.
    Controller::AnalyticsController::Get().LogButtonClick(socialMediaName);
}

}  // namespace Amberlane::UI
