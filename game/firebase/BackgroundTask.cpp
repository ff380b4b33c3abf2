/*
 * Runs work on a detached thread and reports its end through a shared future.
 */
#include "game/firebase/BackgroundTask.h"

#include <memory>
#include <thread>

namespace Amberlane::Firebase {

std::shared_future<void> RunInBackground(std::function<void()> work) {
    // The thread's copy of the pointer keeps the promise alive after this function returns.
    auto promise = std::make_shared<std::promise<void>>();
    std::shared_future<void> done = promise->get_future().share();
    std::thread([promise, work = std::move(work)] {
        try {
            work();
            promise->set_value();
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    }).detach();
    return done;
}

}  // namespace Amberlane::Firebase
