#pragma once
// Runs work on a thread of its own and hands back its end. Unlike std::async, dropping the
// result never blocks the caller, so the main thread can start work and forget it.
#include <functional>
#include <future>

namespace Amberlane::Firebase {

// The future holds the work's exception, if it threw.
std::shared_future<void> RunInBackground(std::function<void()> work);

}  // namespace Amberlane::Firebase
