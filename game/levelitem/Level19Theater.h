#pragma once
// Level 19's puppet theater. Each act is a list of timed events from the start of the act:
// the puppet's sound, the curtain's sound, and the act's end, which hands back to the
// controller. The acts and their times are set in the scene.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

namespace Amberlane::Level {

class Level19Controller;

class Level19Theater : public engine::Component {
public:
    struct Level19TheaterEvent {
        enum class EventType : int32_t { PuppetSound = 0, CurtainSound = 1, Finish = 2 };
        EventType eventType = EventType::PuppetSound;
        float time = 0;  // seconds from the start of the act

        EventType Event() const { return eventType; }
        float Time() const { return time; }
    };
    struct Level19TheaterState {
        std::vector<Level19TheaterEvent> events;
        const std::vector<Level19TheaterEvent>& Events() const { return events; }
    };

    engine::Handle<Level19Controller> lv19Ctrl;
    std::string puppetSoundName;
    std::string curtainSoundName;
    std::vector<Level19TheaterState> level19TheaterState;  // one per act

    // Plays the act at this index; an index with no act plays nothing.
    void PlayState(int32_t index);

private:
    engine::Sequence RunEvent(Level19TheaterEvent event);
};

}  // namespace Amberlane::Level

namespace engine {
template <>
struct FieldCodec<Amberlane::Level::Level19Theater::Level19TheaterEvent> {
    using Value = Amberlane::Level::Level19Theater::Level19TheaterEvent;
    static bool Read(const nlohmann::json& j, Value& v, LoadContext& ctx, std::string_view key);
    static nlohmann::json Write(const Value& v);
    static void Copy(const Value& a, Value& b, const RemapTable&) { b = a; }
};
template <>
struct FieldCodec<Amberlane::Level::Level19Theater::Level19TheaterState> {
    using Value = Amberlane::Level::Level19Theater::Level19TheaterState;
    static bool Read(const nlohmann::json& j, Value& v, LoadContext& ctx, std::string_view key);
    static nlohmann::json Write(const Value& v);
    static void Copy(const Value& a, Value& b, const RemapTable&) { b = a; }
};
}  // namespace engine
