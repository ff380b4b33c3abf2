// gallery: the engine and the game installed, then the app runs.
#include "engine/app/App.h"
#include "engine/install/Install.h"
#include "game/Install.h"

int main(int argc, char** argv) {
    engine::InstallEngine();
    Amberlane::InstallGame();
    return engine::App::Main(argc, argv);
}
