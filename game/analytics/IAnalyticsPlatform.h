#pragma once
// An analytics service behind the facade. Initialize starts it and returns at once; reports
// may come before the start has finished.
#include "game/analytics/IAnalytics.h"

namespace Amberlane::Analytics {

class IAnalyticsPlatform : public IAnalytics {
public:
    virtual void Initialize() = 0;
};

}  // namespace Amberlane::Analytics
