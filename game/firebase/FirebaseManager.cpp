/*
 * Runs start-up attempts from a queue, one at a time, without blocking. InitializeAsync queues an
 * attempt and calls Advance at once; Update calls it again so that a late device answer is
 * noticed. Advance asks the services for the check, leaves while the answer is pending, then lets
 * ConfirmGooglePlayServicesVersion and InitializeFirebase finish the attempt. All of them share
 * the state behind S(), which has no thread locking, so the calls must stay on one thread.
 */
#include "game/firebase/FirebaseManager.h"

#include <chrono>
#include <deque>
#include <optional>

#include "engine/base/Log.h"

namespace Amberlane::Firebase {
namespace {

// Copies of an AsyncTask share one state, so completing the queued copy also ends the one the
// caller holds.
struct Attempt {
    AsyncTask task;
};

struct StartState {
    bool isInitialized = false;
    bool semaphore = false;  // the one slot: held by the attempt under way
    std::deque<Attempt> waiting;
    std::optional<Attempt> running;
    std::future<DependencyStatus> check;  // the device's answer for the running attempt
    std::shared_ptr<FirebaseServices> services = std::make_shared<DesktopFirebaseServices>();
    // True while Advance's loop is on the stack; a nested call sees it and returns.
    bool advancing = false;
};

StartState& S() {
    static StartState state;
    return state;
}

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavilableMissing: return "UnavilableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

std::future<DependencyStatus> DesktopFirebaseServices::CheckAndFixDependenciesAsync() {
    // The value is stored before the promise goes away, so the future is ready at the first poll
    // and an idle manager can finish the attempt inside InitializeAsync.
    std::promise<DependencyStatus> result;
    result.set_value(DependencyStatus::Available);
    return result.get_future();
}

bool FirebaseManager::IsInitialized() { return S().isInitialized; }

AsyncTask FirebaseManager::InitializeAsync() {
    if (S().isInitialized) return AsyncTask::Completed();
    Attempt attempt;
    S().waiting.push_back(attempt);
    Advance();
    return attempt.task;
}

void FirebaseManager::Update() { Advance(); }

// Runs attempts one after another until one has to wait for the device. A task's
// continuation may ask again; the loop picks that up rather than running inside itself.
void FirebaseManager::Advance() {
    auto& s = S();
    if (s.advancing) return;
    s.advancing = true;
    for (;;) {
        if (s.running) {
            // A zero wait asks for the state without blocking; the next Update looks again.
            if (s.check.valid() && s.check.wait_for(std::chrono::seconds(0)) != std::future_status::ready) break;
            std::exception_ptr error;
            try {
                ConfirmGooglePlayServicesVersion();
            } catch (...) {
                error = std::current_exception();
            }
            // The task is copied out because the reset destroys the running attempt. The slot is
            // freed before Complete, which runs the continuations on the spot.
            const AsyncTask done = s.running->task;
            s.running.reset();
            s.semaphore = false;  // released whatever the steps did
            done.Complete(error);
            continue;
        }
        if (s.waiting.empty() || s.semaphore) break;
        Attempt next = s.waiting.front();
        s.waiting.pop_front();
        s.semaphore = true;
        // If two callers ask before the answer arrives, the first creates the app and the second
        // ends here without creating another. Had the first failed, the second would run its own
        // check.
        if (s.isInitialized) {  // another caller finished while this one waited
            s.semaphore = false;
            next.task.Complete();
            continue;
        }
        engine::LogInfo("[FirebaseManager] Initializing...");
        engine::LogInfo("[FirebaseManager] Confirm Google Play services version.");
        // Once the check is under way the loop comes round and polls it immediately, so a ready
        // answer needs no further frame.
        s.running = next;
        try {
            s.check = s.services->CheckAndFixDependenciesAsync();
        } catch (...) {
            s.running.reset();
            s.semaphore = false;
            next.task.Complete(std::current_exception());
        }
    }
    s.advancing = false;
}

// The rest of the check once the device has answered.
void FirebaseManager::ConfirmGooglePlayServicesVersion() {
    auto& s = S();
    // The get() call also empties the future, leaving it invalid until the next attempt assigns a
    // new one.
    const DependencyStatus status = s.check.get();  // rethrows the device's exception
    if (status == DependencyStatus::Available) {
        InitializeFirebase();
    } else {
        // This path does not throw, so the task ends without an error while IsInitialized() stays
        // false; callers need to ask both.
        engine::LogError(std::string("[FirebaseManager] Could not resolve all Firebase dependencies: ") +
                         DependencyStatusName(status));
    }
}

void FirebaseManager::InitializeFirebase() {
    // The flag follows the creation, so an exception here leaves the manager uninitialized and
    // reaches the task through Advance.
    S().services->CreateDefaultApp();
    S().isInitialized = true;
    engine::LogInfo("[FirebaseManager] Initialized");
}

void FirebaseManager::SetServices(std::shared_ptr<FirebaseServices> services) {
    // Passing null restores the desktop services.
    S().services = services ? std::move(services) : std::make_shared<DesktopFirebaseServices>();
}

// Forgotten tasks are not completed, so their continuations do not run.
void FirebaseManager::Reset() {
    auto& s = S();
    s.isInitialized = false;
    s.semaphore = false;
    s.waiting.clear();
    s.running.reset();
    s.check = {};
    s.services = std::make_shared<DesktopFirebaseServices>();
}

}  // namespace Amberlane::Firebase
