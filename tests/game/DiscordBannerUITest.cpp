// The start screen's links, played on the real menu: the community banner (once a run, never
// after its invite was followed), the store banner, and the social-media buttons, all with
// their addresses from the settings.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "game/controller/MainController.h"
#include "game/controller/SaveManager.h"
#include "game/ui/AdvertisingBannerUI.h"
#include "game/ui/DiscordBannerUI.h"
#include "game/ui/PC_QuitGameUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/UI_EndCredits.h"
#include "game/ui/UI_SocialMedia.h"
#include "harness/Harness.h"

namespace {

using Amberlane::UI::AdvertisingBannerUI;
using Amberlane::UI::DiscordBannerUI;
using Amberlane::UI::StartScreenSettings;
using Amberlane::UI::UIManager;
using engine::EngineLog;

// Plays the start screen's outgoing links with settings written by the tests, from the offer of a
// banner to the address it opens. A test first overrides the settings, then BootToMenu starts the
// game and waits for the menu, and taps, keys and waits drive it from there. Opened addresses are
// checked in the log, since the headless run opens no browser. The settings override is static, so
// it has to be cleared after each test. The three suites of links are aliases of one fixture.
constexpr const char* kInvite = "https://example.com/gallery/community-invite";
constexpr const char* kStore = "https://example.com/gallery/store-page";
constexpr const char* kDiscordBlock = "StartScreenExtras/WorldBlocks/DiscordBlock";
constexpr const char* kStoreBlock = "StartScreenExtras/WorldBlocks/StoreBlock";

// An empty string leaves that link unset, which is how a test keeps a banner out of its way. The
// values are pasted into the JSON unescaped, so they must hold no quotes or backslashes.
std::string Settings(const std::string& invite, const std::string& store, const std::string& news = "") {
    return R"({ "links": { "communityInvite": ")" + invite + R"(", "storePage": ")" + store +
           R"(", "socialPages": { "News": ")" + news + R"(" } } })";
}

class LinkFixture : public testing::Test {
protected:
    // Runs even when an assertion ended the test early, so one test's links can't reach the next.
    void TearDown() override { StartScreenSettings::ClearOverride(); }
    // Override the settings before calling this. Stored values passed in the options are there
    // from the start of the run, which lets a test begin as a returning player.
    void BootToMenu(harness::HarnessOptions options = {}) {
        // Has to come before Boot, which starts the game with these settings.
        h.driver().settings().save = Amberlane::Controller::SaveManager::DefaultSettings();  // the game's own file
        ASSERT_TRUE(h.Boot(std::move(options)));
        ASSERT_TRUE(h.UntilScene("Menu", 5));
        h.RunFrames(2);
    }
    // Gives null when the banner isn't in the scene.
    DiscordBannerUI* Banner() const {
        engine::GameObject* o = h.Find("DiscordBannerUI");
        return o ? o->GetComponent<DiscordBannerUI>() : nullptr;
    }
    // Reads the flag that drives the animator, so it changes with the decision to open or close
    // and doesn't wait for the animation. The menu must be loaded.
    bool StoreOpen() const {
        return h.Find("AdvertisingBannerUI")->GetComponent<engine::Animator>()->GetBool("IsOpen");
    }
    harness::Harness h;
};

using CommunityBanner = LinkFixture;

TEST_F(CommunityBanner, IsOfferedOnceARunAfterItsDelayAndTheBackKeyClosesIt) {
    StartScreenSettings::Override(Settings(kInvite, ""));
    BootToMenu();
    DiscordBannerUI* banner = Banner();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(h.ExpectActive(kDiscordBlock));  // the world is walled off while it waits
    EXPECT_FALSE(UIManager::Instance()->IsShowingUI());
    // The delay is read from the banner itself, so retuning it doesn't break the test.
    h.Wait(banner->openDelay);
    EXPECT_TRUE(banner->isOpen);
    EXPECT_TRUE(UIManager::Instance()->IsShowingUI());
    // NeedShow is static and outlives the menu scene. Opening the banner turns it off, and the
    // return to the menu below finds it so.
    EXPECT_FALSE(DiscordBannerUI::NeedShow);

    ASSERT_TRUE(h.Key(engine::Key::Escape));
    EXPECT_FALSE(banner->isOpen);
    EXPECT_FALSE(UIManager::Instance()->IsShowingUI());
    EXPECT_FALSE(Amberlane::UI::PC_QuitGameUI::instance()->isQuitConfirm);  // the key was the banner's
    // The banner counts as closed at once, but its block over the world is only expected to be
    // gone a little later.
    h.Wait(0.6f);
    EXPECT_TRUE(h.ExpectActive(kDiscordBlock, false));

    // Back on the menu later in the same run: not again.
    ASSERT_TRUE(h.OpenScene("Menu"));
    h.Wait(3);
    EXPECT_FALSE(Banner()->isOpen);
    EXPECT_TRUE(h.ExpectActive(kDiscordBlock, false));
}

TEST_F(CommunityBanner, FollowingTheInviteIsRememberedAndTheBannerStaysUntilClosed) {
    StartScreenSettings::Override(Settings(kInvite, ""));
    BootToMenu();
    h.Wait(Banner()->openDelay + 0.5f);
    ASSERT_TRUE(Banner()->isOpen);
    ASSERT_TRUE(h.Tap("Join"));
    // The click is saved when the link is followed, not when the banner closes, and following it
    // leaves the banner open.
    EXPECT_TRUE(h.ExpectSave(DiscordBannerUI::K_CLICKED_SAVE_KEY, true));
    EXPECT_TRUE(h.ExpectLog(std::string("Open URL (headless, not opened): ") + kInvite));
    EXPECT_TRUE(Banner()->isOpen);
    ASSERT_TRUE(h.Tap("Later"));
    EXPECT_FALSE(Banner()->isOpen);
}

TEST_F(CommunityBanner, IsNeverOfferedAgainOnceTheInviteWasFollowed) {
    StartScreenSettings::Override(Settings(kInvite, ""));
    harness::HarnessOptions returning;
    returning.saves = {{DiscordBannerUI::K_CLICKED_SAVE_KEY, engine::StoredValue(true)}};
    BootToMenu(returning);
    // The once-a-run flag would still allow the banner, so what holds it back here is the saved
    // click alone.
    EXPECT_TRUE(DiscordBannerUI::NeedShow);  // a new run
    h.Wait(3);
    EXPECT_FALSE(Banner()->isOpen);
    EXPECT_TRUE(h.ExpectActive(kDiscordBlock, false));
}

TEST_F(CommunityBanner, WithoutAnUsableInviteItIsNeverOffered) {
    for (const char* invite : {"", "http://example.com/plain-http"}) {
        SCOPED_TRACE(invite);
        // Each invite gets a game of its own, destroyed at the end of its round before the next
        // one boots; the fixture's harness stays unused.
        harness::Harness run;
        StartScreenSettings::Override(Settings(invite, ""));
        ASSERT_TRUE(run.Boot());
        ASSERT_TRUE(run.UntilScene("Menu", 5));
        run.Wait(3);
        EXPECT_FALSE(UIManager::Instance()->IsShowingUI());
        EXPECT_TRUE(run.ExpectActive(kDiscordBlock, false));
    }
    // The plain http address is reported in a single line, though the menu ran for three seconds.
    EXPECT_EQ(EngineLog::CountContaining("links.communityInvite is not an https address"), 1);
}

using StoreBanner = LinkFixture;

TEST_F(StoreBanner, OpensThreeSecondsIntoTheFirstVisitAndClosesByItsButton) {
    StartScreenSettings::Override(Settings("", kStore));
    BootToMenu();
    EXPECT_TRUE(h.ExpectActive(kStoreBlock));
    // The two waits bracket the three seconds: still closed after 2.8, open after 3.2.
    h.Wait(2.8f);
    EXPECT_FALSE(StoreOpen());
    h.Wait(0.4f);
    EXPECT_TRUE(StoreOpen());
    EXPECT_FALSE(Amberlane::Controller::MainController::instance()->isShowAdvertising);
    h.Wait(0.5f);
    ASSERT_TRUE(h.Tap("View"));
    EXPECT_TRUE(h.ExpectLog(std::string("Open URL (headless, not opened): ") + kStore));
    ASSERT_TRUE(h.Tap("Close"));
    EXPECT_FALSE(StoreOpen());
    // Checked without a wait: unlike the community banner's block, this one goes as soon as the
    // banner closes.
    EXPECT_TRUE(h.ExpectActive(kStoreBlock, false));

    // A return to the menu is not a first visit.
    ASSERT_TRUE(h.OpenScene("Menu"));
    // Longer than the three seconds of a first visit, so a banner that was merely late would be
    // caught.
    h.Wait(3.5f);
    EXPECT_FALSE(StoreOpen());
    // The end of the credits brings it back, a second later.
    Amberlane::UI::UI_EndCredits::onEndCreditDone.Invoke();
    // Invoking the event stands for finished credits without playing them; 1.1 seconds lands just
    // past the one-second delay.
    h.Wait(1.1f);
    EXPECT_TRUE(StoreOpen());
}

TEST_F(StoreBanner, WithoutAStorePageItNeverOpens) {
    StartScreenSettings::Override(Settings("", ""));
    BootToMenu();
    // Outlasts the three-second delay after which a banner with a store page would have opened.
    h.Wait(3.5f);
    EXPECT_FALSE(StoreOpen());
    EXPECT_TRUE(h.ExpectActive(kStoreBlock, false));
}

using SocialLinks = LinkFixture;

TEST_F(SocialLinks, AButtonOpensItsPageAndReportsItsNameUnlessAPanelIsOpen) {
    // Both banner links are empty, so neither banner can open and be taken for the open panel.
    StartScreenSettings::Override(Settings("", "", "https://example.com/gallery/news"));
    BootToMenu();
    h.Wait(2.5f);
    // Only the page the settings give is offered.
    EXPECT_TRUE(h.ExpectActive("StartScreenExtras/SocialMedia/News"));
    // The settings written above name only News under the social pages, so the Videos button stays
    // hidden.
    EXPECT_TRUE(h.ExpectActive("StartScreenExtras/SocialMedia/Videos", false));
    ASSERT_TRUE(h.Tap("SettingButton"));
    ASSERT_TRUE(UIManager::Instance()->IsShowingUI());
    // The open panel covers the button; even reached, a link does nothing meanwhile.
    h.Find("StartScreenExtras/SocialMedia/News")->GetComponent<Amberlane::UI::UI_SocialMedia>()->OnClick();
    // OnClick was called directly, past the covering panel, so the zero shows that the link itself
    // refuses. Once Escape has closed the panel, the same button works by a tap.
    EXPECT_EQ(EngineLog::CountContaining("Open URL"), 0);
    ASSERT_TRUE(h.Key(engine::Key::Escape));
    ASSERT_TRUE(h.Tap("News"));
    EXPECT_TRUE(h.ExpectLog("Open URL (headless, not opened): https://example.com/gallery/news"));
    EXPECT_TRUE(h.ExpectLog("[FirebaseAnalytics] Button click, Button name: News"));
}

}  // namespace

TEST(StartScreenSettingsFile, APlatformThatIsNotANameCountsAsTheDesktopAndIsSaid) {
    // The count below covers the whole log history, so lines left by earlier tests have to go
    // first.
    EngineLog::ClearHistory();
    // The platform is an array where a name belongs. That spoils only the platform: the store page
    // in the same text is still read.
    StartScreenSettings::Override(R"({ "platform": [1], "links": { "storePage": "https://example.com/s" } })");
    EXPECT_FALSE(StartScreenSettings::IsPhone());
    EXPECT_EQ(StartScreenSettings::StorePage(), "https://example.com/s");
    // Two settings were asked for by now, yet the complaint appears once.
    EXPECT_EQ(EngineLog::CountContaining("Unknown platform"), 1);
    // This test has no fixture to clear the override for it.
    StartScreenSettings::ClearOverride();
}
