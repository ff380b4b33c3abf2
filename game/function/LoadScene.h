#pragma once
// A scene-load trigger for back buttons and the like: reports how long the player stayed,
// asks for the scene and closes the black screen if the scene has one.
#include <string>

#include "engine/core/Component.h"

namespace Amberlane::Function {

class LoadScene : public engine::Component {
public:
    std::string loadSceneName;

    void OnLoadScene();
};

}  // namespace Amberlane::Function
