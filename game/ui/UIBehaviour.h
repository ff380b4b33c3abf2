#pragma once
// Base of the game's panels: buttons open and close them through the UI manager, and a panel
// whose object is switched off (or whose scene unloads) leaves the stack without closing.
#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "game/ui/IUserInterface.h"

namespace Amberlane::UI {

class UIBehaviour : public engine::Component, public IUserInterface {
public:
    virtual void ShowByClick();
    virtual void HideByClick();
    void OnDisable() override;
    void OnDestroy() override;

    // Every panel registers these next to its own handlers:
    //   UIBehaviour::Handlers(engine::Register<SettingUI>("SettingUI")).Handler(...)
    template <class T>
    static engine::Register<T>& Handlers(engine::Register<T>&& r) {
        return Handlers(r);
    }
    template <class T>
    static engine::Register<T>& Handlers(engine::Register<T>& r) {
        return r.Handler("ShowByClick", &UIBehaviour::ShowByClick).Handler("HideByClick", &UIBehaviour::HideByClick);
    }
};

}  // namespace Amberlane::UI
