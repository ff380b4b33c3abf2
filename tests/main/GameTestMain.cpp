// The game's test binary runs with the engine and the game installed, as the program does.
#include <gmock/gmock.h>

#include "engine/install/Install.h"
#include "game/Install.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    engine::InstallEngine();
    Amberlane::InstallGame();
    return RUN_ALL_TESTS();
}
