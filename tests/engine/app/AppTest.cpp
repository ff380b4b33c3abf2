#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/app/Application.h"

using namespace engine;

namespace {

struct OptionCase {
    std::vector<std::string> args;
    bool ok;
    const char* errorPart;
};

TEST(AppOptions, ParsesEveryFlagAndRejectsBadOnes) {
    const std::vector<OptionCase> cases = {
        {{"--headless", "--data-dir", "/tmp/d", "--seconds", "4", "--scene", "1_1", "--seed", "7", "--size", "1280x720",
          "--script", "s.txt", "--screenshot", "o.png", "--frames", "10"},
         true, ""},
        {{"--seconds"}, false, "needs"},
        {{"--seconds", "soon"}, false, "seconds"},
        {{"--size", "big"}, false, "WxH"},
        {{"--seed", "-1x"}, false, "whole number"},
        {{"--fly"}, false, "unknown option --fly"},
    };
    for (const auto& c : cases) {
        std::vector<char*> argv = {const_cast<char*>("gallery")};
        for (auto& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
        AppOptions o;
        std::string error;
        EXPECT_EQ(ParseOptions(int(argv.size()), argv.data(), o, error), c.ok) << c.args.front();
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        if (c.ok) {
            EXPECT_TRUE(o.headless);
            EXPECT_EQ(o.dataDir, "/tmp/d");
            EXPECT_DOUBLE_EQ(o.seconds, 4);
            EXPECT_EQ(o.startScene, "1_1");
            EXPECT_EQ(o.seed, 7u);
            EXPECT_EQ(o.width, 1280);
            EXPECT_EQ(o.height, 720);
            EXPECT_EQ(o.frames, 10);
        }
    }
}

TEST(ApplicationLinks, OnlyHttpsLinksMayOpen) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://example.org/invite", true},  {"HTTPS://example.org", true},
        {"http://example.org", false},          {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},         {"https://", false},
        {"https://ex ample.org", false},        {"https://x.org/\"; rm -rf ~", false},
        {"", false},
    };
    for (auto& [url, allowed] : cases) EXPECT_EQ(Application::IsAllowedURL(url), allowed) << url;
}

}  // namespace
