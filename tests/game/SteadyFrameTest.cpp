// A level at rest, drawn every frame as a window draws it, must not touch the heap on the
// frame's thread: malloc counted too (SDL's own), through the sanitizer's allocation hooks,
// so the test runs in the sanitizer build and is skipped elsewhere.
#include <gtest/gtest.h>

#include <atomic>

#include "engine/core/World.h"
#include "engine/render/RenderPass.h"
#include "game/analytics/AnalyticsClient.h"
#include "harness/Harness.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's hooks, called on every allocation (its header ships with clang only).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onAllocate)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));
#define GALLERY_COUNTS_ALLOCATIONS 1
#endif

namespace {

#ifdef GALLERY_COUNTS_ALLOCATIONS
thread_local bool tCounting = false;
std::atomic<long long> gAllocations{0};

void OnAllocate(const volatile void*, size_t) {
    if (tCounting) gAllocations.fetch_add(1, std::memory_order_relaxed);
}
void OnFree(const volatile void*) {}

// Allocations on this thread while `run` runs.
template <class F> long long AllocationsIn(F&& run) {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnFree) != 0;
    EXPECT_TRUE(installed);
    gAllocations = 0;
    tCounting = true;
    run();
    tCounting = false;
    return gAllocations.load();
}
#endif

TEST(SteadyFrame, ALevelAtRestAllocatesNothingWhileDrawnNorWhenItsEventsAreWritten) {
#ifndef GALLERY_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "allocations are counted in the sanitizer build";
#else
    auto& client = Amberlane::Analytics::AnalyticsClient::Instance();
    client.Reset();
    {
        harness::Harness h;
        harness::HarnessOptions options;
        options.draw = true;
        options.app.width = 640;
        options.app.height = 360;
        options.app.sizeGiven = true;
        ASSERT_TRUE(h.Boot(options));
        engine::World::Instance().drawEachStep = true;
        ASSERT_TRUE(h.UntilScene("Menu"));
        ASSERT_TRUE(h.RunUntil([&] { return client.CollectionEnabled(); }, 5));
        ASSERT_TRUE(h.OpenScene("1_5"));
        // Past what the level does once: its first draws, its hint's first showing, the
        // write of the events its opening logged.
        h.RunSeconds(20);
        std::vector<engine::DrawnBox> drawn;
        engine::RecordDraws(&drawn);
        h.RunFrames(1);
        engine::RecordDraws(nullptr);
        ASSERT_FALSE(drawn.empty()) << "every frame is drawn";

        // An event from a moment ago (a tap, say) is written by the client's timer in one of
        // the frames counted here.
        client.LogEvent("steady_check");
        ASSERT_EQ(client.PendingCount(), 1u);
        const int frames = int(Amberlane::Analytics::AnalyticsClient::kDefaultBatchSeconds * 60) + 60;
        const long long allocations = AllocationsIn([&] { h.RunFrames(frames); });
        EXPECT_EQ(client.PendingCount(), 0u) << "the timer wrote the event during the counted frames";
        EXPECT_EQ(allocations, 0) << "heap allocations in " << frames << " steady frames";
        EXPECT_TRUE(h.ExpectScene("1_5"));
    }
    client.Reset();
#endif
}

}  // namespace
