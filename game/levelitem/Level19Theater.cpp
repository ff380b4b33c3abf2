/*
 * Plays an act by starting one sequence for each of its events; each waits out its own time, then
 * plays a sound or tells the controller the act is done. The acts are scene data, so the second
 * half of the code converts events and states to and from JSON. Reading an act goes from the state
 * codec to the event codec, and a failure at either level is passed up as false.
 */
#include "game/levelitem/Level19Theater.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Registry.h"
#include "game/levelcontroller/Level19Controller.h"

namespace Amberlane::Level {
namespace {

using Event = Level19Theater::Level19TheaterEvent;

// Ties the names used in scene data to the enum's values. A new event type needs an entry here and
// a case in RunEvent, or its wait ends with nothing happening.
const bool kEventTypeNames =
    engine::RegisterEnum<Event::EventType>({{"PuppetSound", 0}, {"CurtainSound", 1}, {"Finish", 2}});

const auto kReg = engine::Register<Level19Theater>("Level19Theater")
                      .Field("lv19Ctrl", &Level19Theater::lv19Ctrl)
                      .Field("puppetSoundName", &Level19Theater::puppetSoundName)
                      .Field("curtainSoundName", &Level19Theater::curtainSoundName)
                      .Field("level19TheaterState", &Level19Theater::level19TheaterState);

}  // namespace

// With two acts, indexes 0 and 1 play, while -1 and 2 return without starting anything. The order
// of events inside an act does not matter, since none waits for another.
void Level19Theater::PlayState(int32_t index) {
    if (index < 0 || size_t(index) >= level19TheaterState.size()) return;
    // Each event keeps its own clock, so their times are all counted from the act's start.
    for (const Event& event : level19TheaterState[size_t(index)].Events()) StartSequence(RunEvent(event));
}

// Takes the event by value because the sequence outlives the loop that started it; the copy stays
// valid through the wait. An act without a Finish event never reaches OnTheaterDone from here.
engine::Sequence Level19Theater::RunEvent(Event event) {
    co_await engine::Wait(event.Time());
    switch (event.Event()) {
        case Event::EventType::PuppetSound: engine::Audio::Play(puppetSoundName); break;
        case Event::EventType::CurtainSound: engine::Audio::Play(curtainSoundName); break;
        case Event::EventType::Finish:
            if (Level19Controller* ctrl = lv19Ctrl.Get()) ctrl->OnTheaterDone();
            break;
    }
}

}  // namespace Amberlane::Level

namespace engine {

using Amberlane::Level::Level19Theater;

// Both keys are required, even for a time of 0. The && stops at the first bad value, so eventType
// may already be stored in v when time fails. The key grows with the nesting, so a bad time under
// "events" is reported as "events.time".
bool FieldCodec<Level19Theater::Level19TheaterEvent>::Read(const nlohmann::json& j, Value& v, LoadContext& ctx,
                                                           std::string_view key) {
    if (!j.is_object() || !j.contains("eventType") || !j.contains("time"))
        return detail::Fail(ctx, key, "expected { \"eventType\": name, \"time\": seconds }");
    const std::string k(key);
    return FieldCodec<Value::EventType>::Read(j["eventType"], v.eventType, ctx, k + ".eventType") &&
           FieldCodec<float>::Read(j["time"], v.time, ctx, k + ".time");
}

nlohmann::json FieldCodec<Level19Theater::Level19TheaterEvent>::Write(const Value& v) {
    return {{"eventType", FieldCodec<Value::EventType>::Write(v.eventType)}, {"time", v.time}};
}

bool FieldCodec<Level19Theater::Level19TheaterState>::Read(const nlohmann::json& j, Value& v, LoadContext& ctx,
                                                           std::string_view key) {
    if (!j.is_object() || !j.contains("events")) return detail::Fail(ctx, key, "expected { \"events\": [...] }");
    return FieldCodec<std::vector<Level19Theater::Level19TheaterEvent>>::Read(j["events"], v.events, ctx,
                                                                               std::string(key) + ".events");
}

// The nested braces build an object with a single "events" key, the shape Read insists on.
nlohmann::json FieldCodec<Level19Theater::Level19TheaterState>::Write(const Value& v) {
    return {{"events", FieldCodec<std::vector<Level19Theater::Level19TheaterEvent>>::Write(v.events)}};
}

}  // namespace engine
