#pragma once
// The start screen's link buttons, and where every link of the start screen comes from: the
// settings file data/settings.json, which also says whether this build behaves as a desktop
// or as a phone (quit control or exit hint on the back key). A link without an address, or
// with one that isn't https, is not offered.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace Amberlane::UI {

class StartScreenSettings {
public:
    StartScreenSettings() = delete;

    enum class Platform { Desktop, Phone };

    static Platform platform();
    static bool IsPhone() { return platform() == Platform::Phone; }
    // "" when the settings give none (or one that can't be opened).
    static std::string CommunityInvite();
    static std::string StorePage();
    static std::string SocialPage(std::string_view name);

    // Reads the file again; every run does at start-up. A damaged file is said in the log and
    // counts as a desktop build with no links.
    static void Reload();
    // Tests: read this text instead of the file until ClearOverride.
    static void Override(std::string_view json);
    static void ClearOverride();
};

class UI_SocialMedia : public engine::Component {
public:
    std::string socialMediaName;  // the page's name in the settings, reported when pressed
    std::string url;              // the settings' address for the name wins over this

    // Takes the address from the settings, and hides the button when there is none.
    void Awake() override;
    // Opens the page, unless a panel is open.
    void OnClick();
};

}  // namespace Amberlane::UI
