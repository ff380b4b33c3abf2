#pragma once
// A piece of work that ends later, on the main thread: callers chain what comes next instead
// of waiting, so nothing ever blocks a frame. A task ends once, well or with an exception.
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace Amberlane::Firebase {

class AsyncTask {
public:
    using Continuation = std::function<void(const AsyncTask&)>;

    AsyncTask() : state_(std::make_shared<State>()) {}
    static AsyncTask Completed() {
        AsyncTask task;
        task.Complete();
        return task;
    }

    bool IsCompleted() const { return state_->done; }
    bool IsFaulted() const { return state_->error != nullptr; }
    std::exception_ptr Error() const { return state_->error; }
    // Throws the task's exception, if it ended with one (tests, and callers that want it).
    void Rethrow() const {
        if (state_->error) std::rethrow_exception(state_->error);
    }

    // Runs next when the task ends; at once if it already has.
    void ContinueWith(Continuation next) const {
        if (state_->done) next(*this);
        else state_->next.push_back(std::move(next));
    }

    // For the task's owner. Later calls do nothing.
    void Complete(std::exception_ptr error = nullptr) const {
        if (state_->done) return;
        state_->done = true;
        state_->error = error;
        auto next = std::move(state_->next);
        for (auto& n : next) n(*this);
    }

private:
    struct State {
        bool done = false;
        std::exception_ptr error;
        std::vector<Continuation> next;
    };
    std::shared_ptr<State> state_;
};

}  // namespace Amberlane::Firebase
