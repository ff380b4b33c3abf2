// gallery: starts the engine; the game's components register themselves.
#include "engine/app/App.h"

int main(int argc, char** argv) { return engine::App::Main(argc, argv); }
