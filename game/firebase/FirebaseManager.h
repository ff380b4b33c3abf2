#pragma once
// Starts the online-service client once per run. Any number of callers may ask at the same
// time: a one-slot lock lets one attempt run at a time, and a finished start is never repeated.
// The attempt runs off the main thread; nothing on the main thread waits for it.
#include <future>
#include <memory>

#include "game/firebase/FirebaseServices.h"

namespace Amberlane::Firebase {

class FirebaseManager {
public:
    FirebaseManager() = delete;

    // Ready when this caller's attempt has ended, well or not (an exception from the check
    // arrives through get()). Asking again after a failed attempt runs a new one; after a
    // successful one the result is ready at once.
    static std::shared_future<void> InitializeAsync();
    static bool IsInitialized();

    // The client's device side (desktop by default). Swap it only while no attempt runs.
    static void SetServices(std::shared_ptr<FirebaseServices> services);
    // Back to not started with the desktop services (tests).
    static void Reset();

private:
    static void Attempt(unsigned generation);
    static void ConfirmGooglePlayServicesVersion(FirebaseServices& services);
    static void InitializeFirebase(FirebaseServices& services);
};

}  // namespace Amberlane::Firebase
