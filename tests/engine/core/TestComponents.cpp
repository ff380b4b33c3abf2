/*
 * Owns the journal that the core tests share and registers Recorder with its fields and handlers,
 * so scene text can create, fill and wire one by name.
 */
#include "TestComponents.h"

#include "engine/core/Registry.h"

namespace coretest {

// The list is built on the first call, so it is ready even for code that runs during static
// initialization.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

namespace {
// These strings are the keys scene files use; a key that isn't listed, such as "sped", gets the
// scene rejected.
const auto kReg = engine::Register<Recorder>("Recorder")
                      .Field("tag", &Recorder::tag)
                      .Field("count", &Recorder::count)
                      .Field("speed", &Recorder::speed)
                      .Field("flag", &Recorder::flag)
                      .Field("partner", &Recorder::partner)
                      .Field("peer", &Recorder::peer)
                      .Field("numbers", &Recorder::numbers)
                      .Field("onPoke", &Recorder::onPoke)
                      .Handler("Poke", &Recorder::Poke)
                      .Handler("Add", &Recorder::Add)
                      .Handler("SetSpeed", &Recorder::SetSpeed)
                      .Handler("Say", &Recorder::Say);
}  // namespace

}  // namespace coretest
