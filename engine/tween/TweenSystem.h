#pragma once
// Inside the tween system: the pool of tweens and the frame step. Game code uses Tween.h
// and Tweens.h.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class TweenSystem : public EngineSystem {
public:
    static TweenSystem& Instance();

    Tween Create(std::unique_ptr<TweenDriver> driver, Object* target, GameObject* subject, float duration);
    TweenCore* Find(const Tween& tween);
    static Tween HandleOf(const TweenCore& core, uint32_t index) { return Tween(index, core.generation); }

    void Play(TweenCore& t);
    void Pause(TweenCore& t);
    void Restart(TweenCore& t, bool includeDelay);
    void Rewind(TweenCore& t);
    void PlayForward(TweenCore& t);
    void PlayBackwards(TweenCore& t);
    void Complete(TweenCore& t);
    void Kill(TweenCore& t, bool complete);
    void ForceInit(TweenCore& t);

    // Runs op on every live tween that matches; returns how many matched.
    template <class Match, class Op> int ForEach(Match&& match, Op&& op) {
        int count = 0;
        const size_t n = active_.size();  // tweens made by the op's callbacks wait
        for (size_t i = 0; i < n; ++i) {
            TweenCore& t = *slots_[active_[i]];
            if (t.killed || !match(t)) continue;
            ++count;
            op(t);
        }
        return count;
    }
    int ActiveCount() const;
    void KillAll();

    void OnAnimate(float dt) override;
    void OnObjectDestroyed(GameObject& object) override;
    void OnWorldReset() override;

private:
    TweenSystem();
    void Step(TweenCore& t, float dt);
    void Advance(TweenCore& t, float dt);
    bool Start(TweenCore& t);    // false when the target is gone (the tween is then killed)
    bool ApplyAt(TweenCore& t);  // same
    void Fire(TweenCore& t, std::function<void()> TweenCore::*callback);
    void Sweep();

    std::vector<std::unique_ptr<TweenCore>> slots_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;  // slot indices in creation order
};

}  // namespace engine
