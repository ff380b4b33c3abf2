#pragma once
// Starts the online-service client once per run. Any number of callers may ask at the same
// time: a one-slot lock lets one attempt run at a time, and a finished start is never repeated.
// Everything runs on the main thread; an attempt waiting for the device's answer is looked at
// once a frame, and nobody waits for it.
#include <memory>

#include "game/firebase/AsyncTask.h"
#include "game/firebase/FirebaseServices.h"

namespace Amberlane::Firebase {

class FirebaseManager {
public:
    FirebaseManager() = delete;

    // Ends when this caller's attempt has ended, well or not (an exception from the check
    // is the task's error). Asking again after a failed attempt runs a new one; after a
    // successful one the task has already ended.
    static AsyncTask InitializeAsync();
    static bool IsInitialized();

    // Moves a waiting attempt on; the app calls it once a frame.
    static void Update();

    // The client's device side (desktop by default).
    static void SetServices(std::shared_ptr<FirebaseServices> services);
    // Back to not started with the desktop services; attempts under way are forgotten (tests).
    static void Reset();

private:
    static void Advance();
    static void ConfirmGooglePlayServicesVersion();
    static void InitializeFirebase();
};

}  // namespace Amberlane::Firebase
