#pragma once
// Tweens addressed by id or by object: "play every tween of this object with the id
// "Open"". Each call returns how many tweens it reached.
#include <string_view>

namespace engine {

class GameObject;

class Tweens {
public:
    // Every tween with the id, anywhere.
    static int Play(std::string_view id);
    static int Pause(std::string_view id);
    static int Restart(std::string_view id);
    static int Rewind(std::string_view id);
    static int PlayForward(std::string_view id);
    static int PlayBackwards(std::string_view id);
    static int Complete(std::string_view id);
    static int Kill(std::string_view id);

    // Every tween of one object (linked to it or moving it) with the id.
    static int Play(GameObject& object, std::string_view id);
    static int Pause(GameObject& object, std::string_view id);
    static int Restart(GameObject& object, std::string_view id);
    static int Rewind(GameObject& object, std::string_view id);
    static int PlayForward(GameObject& object, std::string_view id);
    static int PlayBackwards(GameObject& object, std::string_view id);
    static int Complete(GameObject& object, std::string_view id);
    static int Kill(GameObject& object, std::string_view id);

    // Every tween of one object, whatever its id.
    static int Play(GameObject& object);
    static int Pause(GameObject& object);
    static int TogglePause(GameObject& object);
    static int Restart(GameObject& object);
    static int Rewind(GameObject& object);
    static int PlayForward(GameObject& object);
    static int PlayBackwards(GameObject& object);
    static int Complete(GameObject& object);
    static int Kill(GameObject& object, bool complete = false);

    static bool IsTweening(GameObject& object);  // any of its tweens playing
    static int ActiveCount();                    // tweens alive (playing or not)
    static void KillAll();                       // no callbacks
};

}  // namespace engine
