#include "game/firebase/FirebaseManager.h"

#include <atomic>
#include <mutex>
#include <semaphore>

#include "engine/base/Log.h"
#include "game/firebase/BackgroundTask.h"

namespace Amberlane::Firebase {
namespace {

std::atomic<bool> isInitialized{false};
std::atomic<unsigned> generation{0};  // bumped by Reset, so an attempt asked for before it lapses
std::binary_semaphore semaphore{1};

std::mutex servicesMutex;
std::shared_ptr<FirebaseServices>& ServicesSlot() {
    static std::shared_ptr<FirebaseServices> services = std::make_shared<DesktopFirebaseServices>();
    return services;
}

std::shared_ptr<FirebaseServices> CurrentServices() {
    std::lock_guard lock(servicesMutex);
    return ServicesSlot();
}

// Holds the one slot for the length of a scope, so a throwing step still gives it back.
struct SlotGuard {
    SlotGuard() { semaphore.acquire(); }
    ~SlotGuard() { semaphore.release(); }
    SlotGuard(const SlotGuard&) = delete;
    SlotGuard& operator=(const SlotGuard&) = delete;
};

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
    std::promise<DependencyStatus> result;
    result.set_value(DependencyStatus::Available);
    return result.get_future();
}

bool FirebaseManager::IsInitialized() { return isInitialized.load(); }

std::shared_future<void> FirebaseManager::InitializeAsync() {
    if (isInitialized.load()) {
        std::promise<void> done;
        done.set_value();
        return done.get_future().share();
    }
    return RunInBackground([asked = generation.load()] { Attempt(asked); });
}

void FirebaseManager::Attempt(unsigned asked) {
    SlotGuard slot;
    if (isInitialized.load()) return;  // another caller finished while this one waited
    if (generation.load() != asked) return;
    engine::LogInfo("[FirebaseManager] Initializing...");
    const auto services = CurrentServices();
    ConfirmGooglePlayServicesVersion(*services);
}

void FirebaseManager::ConfirmGooglePlayServicesVersion(FirebaseServices& services) {
    engine::LogInfo("[FirebaseManager] Confirm Google Play services version.");
    const DependencyStatus status = services.CheckAndFixDependenciesAsync().get();
    if (status == DependencyStatus::Available) {
        InitializeFirebase(services);
    } else {
        engine::LogError(std::string("[FirebaseManager] Could not resolve all Firebase dependencies: ") +
                         DependencyStatusName(status));
    }
}

void FirebaseManager::InitializeFirebase(FirebaseServices& services) {
    services.CreateDefaultApp();
    isInitialized.store(true);
    engine::LogInfo("[FirebaseManager] Initialized");
}

void FirebaseManager::SetServices(std::shared_ptr<FirebaseServices> services) {
    std::lock_guard lock(servicesMutex);
    ServicesSlot() = services ? std::move(services) : std::make_shared<DesktopFirebaseServices>();
}

void FirebaseManager::Reset() {
    SlotGuard slot;  // waits out an attempt that is still running
    ++generation;
    isInitialized.store(false);
    SetServices(nullptr);
}

}  // namespace Amberlane::Firebase
