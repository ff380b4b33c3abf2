#pragma once
// Kills the game's file writes at a chosen point, the way a crash or a player swiping the
// game away would: from the k-th step of an atomic write on (counted from the cutter's
// creation) every step is cut, so nothing later reaches the disk. Without a point it only
// counts, to learn which points a stretch of play passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/StoredValue.h"

namespace gametest {

class WriteCutter {
public:
    static constexpr int kNever = -1;

    explicit WriteCutter(int cutAt = kNever) : cutAt_(cutAt) {
        engine::SetWriteCut([this](engine::WriteStep step, const std::string& path) {
            if (cutAt_ != kNever && int(points_.size()) >= cutAt_) return true;
            points_.push_back(path.substr(path.find_last_of('/') + 1) + ", before " + engine::WriteStepName(step));
            return false;
        });
    }
    ~WriteCutter() { engine::SetWriteCut({}); }
    WriteCutter(const WriteCutter&) = delete;
    WriteCutter& operator=(const WriteCutter&) = delete;

    // The steps that ran before the cut (all of them when nothing was cut).
    const std::vector<std::string>& points() const { return points_; }

private:
    int cutAt_;
    std::vector<std::string> points_;
};

// A stored-values file as it is on disk now; empty when it is missing or unreadable.
inline engine::StoredValues StoredOnDisk(const std::string& path) {
    engine::StoredValues values;
    const engine::FileContent file = engine::ReadFile(path);
    std::string error;
    if (file.result.ok() && !engine::DecodeStoredValues(file.content, values, error)) values.clear();
    return values;
}

// Whether `now` is one of the two states, naming the keys that differ from each when not.
inline testing::AssertionResult BeforeOrAfter(const engine::StoredValues& now, const engine::StoredValues& before,
                                              const engine::StoredValues& after) {
    if (now == before || now == after) return testing::AssertionSuccess();
    const auto differing = [&](const engine::StoredValues& other) {
        std::string keys;
        for (const auto& [key, value] : now) {
            const auto it = other.find(key);
            if (it == other.end() || it->second != value) keys += " " + key;
        }
        for (const auto& [key, value] : other)
            if (!now.contains(key)) keys += " " + key;
        return keys;
    };
    return testing::AssertionFailure() << "the file is neither before nor after: it differs from before in"
                                       << differing(before) << " and from after in" << differing(after);
}

}  // namespace gametest
