# Every dependency is a Debian 12 package; nothing is downloaded.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
# MIDI music is rendered through the synthesiser directly, loading only the instruments it plays.
pkg_check_modules(FLUIDSYNTH REQUIRED IMPORTED_TARGET fluidsynth)
# Line breaking by script: the Thai word dictionary and the CJK punctuation classes.
pkg_check_modules(ICU_UC REQUIRED IMPORTED_TARGET icu-uc)
find_package(box2d REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(fmt REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h PATH_SUFFIXES include)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
