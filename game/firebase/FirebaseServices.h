#pragma once
// The device side of the online-service client: its dependency check-and-fix and the creation
// of its default app. Desktop builds have nothing to check; tests put a double in its place.
#include <future>
#include <memory>

namespace Amberlane::Firebase {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavilableMissing,  // spelled as the client spells it; it appears in log lines
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

const char* DependencyStatusName(DependencyStatus status);

class FirebaseServices {
public:
    virtual ~FirebaseServices() = default;
    // The answer may come later and from any thread; the start-up looks for it once a frame.
    // Throwing here, or through the future, ends that start-up attempt.
    virtual std::future<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
    virtual void CreateDefaultApp() = 0;
};

// Desktop: every dependency is there and the app needs no setting up.
class DesktopFirebaseServices : public FirebaseServices {
public:
    std::future<DependencyStatus> CheckAndFixDependenciesAsync() override;
    void CreateDefaultApp() override {}
};

}  // namespace Amberlane::Firebase
