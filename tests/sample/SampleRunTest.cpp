// The sample program played through its input scripts: the real binary runs headless with
// the sample assets, the script's checks decide its exit status, and the screenshots it
// leaves must show the tile where it was dropped and the pad in the colour that goes with it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
};

// Colours as the scene and the art give them (scene colour x white art, or the art's own fill).
constexpr Rgb kWall{217, 207, 189};
constexpr Rgb kPadIdle{158, 168, 184};
constexpr Rgb kPadLit{115, 179, 102};
constexpr Rgb kTile{184, 87, 74};
constexpr Rgb kFlowerHeart{140, 90, 60};
constexpr Rgb kShuttle{79, 138, 139};

// A pixel to look at, in PNG pixels (origin upper left) of the 1920x1080 frame: 100 pixels a
// world unit, world (0, 0) at (960, 540).
struct Probe {
    const char* what;
    int x, y;
    Rgb expected;
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class SampleRun : public testing::Test {
protected:
    void SetUp() override {
        const char* program = std::getenv("SAMPLE_PROGRAM");
        const char* sampleDir = std::getenv("SAMPLE_DIR");
        ASSERT_TRUE(program && sampleDir) << "run through ctest (SAMPLE_PROGRAM and SAMPLE_DIR name the program and tools/sample)";
        program_ = fs::absolute(program).string();
        sampleDir_ = fs::absolute(sampleDir);
        dir_ = fs::temp_directory_path() / ("gallery-sample-" + std::to_string(getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        setenv("GALLERY_ASSETS", (sampleDir_ / "assets").c_str(), 1);
        ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG);
    }
    void TearDown() override {
        IMG_Quit();
        if (!HasFailure()) fs::remove_all(dir_);
    }

    // Runs `engine_sample --headless --data-dir DIR/data --script SCRIPT --screenshot DIR/exit.png`
    // from DIR; its exit status, or -1 when it did not exit by itself.
    int Play(const std::string& script) {
        const std::vector<std::string> args{program_, "--headless", "--data-dir", (dir_ / "data").string(), "--script",
                                            (sampleDir_ / script).string(), "--screenshot", (dir_ / "exit.png").string()};
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());  // the script's screenshot lands here
        posix_spawn_file_actions_addopen(&actions, 1, (dir_ / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, (dir_ / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, program_.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) return -1;
        int status = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }
    std::string Output() const { return ReadAll(dir_ / "out.txt") + ReadAll(dir_ / "err.txt"); }

    // Each probe's pixel of the PNG at `path`, within a few steps per channel.
    void ExpectPixels(const fs::path& path, const std::vector<Probe>& probes) {
        SCOPED_TRACE(path.string());
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_TRUE(loaded) << IMG_GetError();
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_TRUE(rgba);
        EXPECT_EQ(rgba->w, 1920);
        EXPECT_EQ(rgba->h, 1080);
        for (const Probe& p : probes) {
            if (p.x >= rgba->w || p.y >= rgba->h) continue;
            const auto* px = static_cast<const Uint8*>(rgba->pixels) + p.y * rgba->pitch + p.x * 4;
            const Rgb seen{px[0], px[1], px[2]};
            const bool close = std::abs(seen.r - p.expected.r) <= 6 && std::abs(seen.g - p.expected.g) <= 6 &&
                               std::abs(seen.b - p.expected.b) <= 6;
            EXPECT_TRUE(close) << p.what << " at (" << p.x << ", " << p.y << "): expected " << p.expected.r << ","
                               << p.expected.g << "," << p.expected.b << ", saw " << seen.r << "," << seen.g << ","
                               << seen.b;
        }
        SDL_FreeSurface(rgba);
    }
    // True when some pixel of row y between x0 and x1 has the colour (give or take a few steps).
    bool RowHas(const fs::path& path, int y, int x0, int x1, Rgb colour) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return false;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!rgba) return false;
        bool found = false;
        for (int x = x0; x <= x1 && x < rgba->w && !found; ++x) {
            const auto* px = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
            found = std::abs(px[0] - colour.r) <= 6 && std::abs(px[1] - colour.g) <= 6 && std::abs(px[2] - colour.b) <= 6;
        }
        SDL_FreeSurface(rgba);
        return found;
    }

    std::string program_;
    fs::path sampleDir_;
    fs::path dir_;
};

TEST_F(SampleRun, TheTileDroppedOnThePadLightsIt) {
    ASSERT_EQ(Play("sample.script"), 0) << Output();
    const std::vector<Probe> probes{
        {"the wall in a corner", 30, 30, kWall},
        {"the wall where the tile started", 410, 540, kWall},
        {"the pad, lit, above left of the tile", 860, 440, kPadLit},
        {"the pad, lit, below right of the tile", 1060, 640, kPadLit},
        {"the tile on the pad", 920, 540, kTile},
        {"the flower's heart", 1510, 320, kFlowerHeart},
    };
    for (const char* png : {"sample-on-pad.png", "exit.png"}) {
        ASSERT_TRUE(fs::exists(dir_ / png)) << png;
        ExpectPixels(dir_ / png, probes);
    }
    // The shuttle is somewhere on its track (it moves, so only the row is known).
    EXPECT_TRUE(RowHas(dir_ / "exit.png", 840, 1250, 1770, kShuttle));
}

TEST_F(SampleRun, TheTileCarriedAcrossThePadLeavesItDark) {
    ASSERT_EQ(Play("miss.script"), 0) << Output();
    ExpectPixels(dir_ / "exit.png", {
                                        {"the pad, dark again", 860, 440, kPadIdle},
                                        {"the pad's middle, empty", 960, 540, kPadIdle},
                                        {"the tile beyond the pad", 920, 180, kTile},
                                    });
}

}  // namespace
