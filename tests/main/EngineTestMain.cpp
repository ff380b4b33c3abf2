// The engine's test binaries run with the engine installed, as the program does.
#include <gmock/gmock.h>

#include "engine/install/Install.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    engine::InstallEngine();
    return RUN_ALL_TESTS();
}
