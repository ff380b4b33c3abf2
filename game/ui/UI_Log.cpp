/*
 * Exposes a click handler, bound by name through the registry, that shares all logs.
 */
#include "game/ui/UI_Log.h"

#include "engine/core/Registry.h"
#include "game/function/Log_Share.h"

namespace Amberlane::UI {
namespace {
const auto kReg = engine::Register<UI_Log>("UI_Log").Handler("OnClick", &UI_Log::OnClick);
}  // namespace

void UI_Log::OnClick() { Function::Log_Share::ShareAllLogs(); }

}  // namespace Amberlane::UI
