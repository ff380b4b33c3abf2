// engine_sample: the engine with a tiny scene of its own (a draggable tile, a trigger pad,
// an animated flower and a tweened shuttle); run it with GALLERY_ASSETS=tools/sample/assets.
#include "engine/app/App.h"
#include "engine/install/Install.h"

int main(int argc, char** argv) {
    engine::InstallEngine();
    return engine::App::Main(argc, argv);
}
