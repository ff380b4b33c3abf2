# engine_module(NAME DEPS ...): a static library from engine/NAME/*.cpp.
# Each engine piece is its own library so it builds and tests on its own.
function(engine_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/${name}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_library(engine_${name} STATIC ${srcs})
  target_include_directories(engine_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(engine_${name} PUBLIC ${M_DEPS})
  set_property(GLOBAL APPEND PROPERTY GALLERY_ENGINE_MODULES engine_${name})
endfunction()

# gallery_test(NAME DIR LIBS ... [MAIN file]): one GoogleTest binary from tests/DIR/*.cpp, registered
# with CTest. Libraries are linked whole so that one-line component registrations are kept. The
# main (default tests/main/EngineTestMain.cpp) installs the engine before the tests run.
function(gallery_test name dir)
  cmake_parse_arguments(T "" "MAIN" "LIBS;ARGS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  if(NOT T_MAIN)
    set(T_MAIN ${PROJECT_SOURCE_DIR}/tests/main/EngineTestMain.cpp)
  endif()
  add_executable(${name} ${srcs} ${T_MAIN})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  # Fixtures sit beside the tests; __FILE__ is relative under a shared compiler cache.
  target_compile_definitions(${name} PRIVATE GALLERY_TEST_DIR="${PROJECT_SOURCE_DIR}/tests/${dir}")
  gallery_link_whole(${name} ${T_LIBS})
  target_link_libraries(${name} PRIVATE engine_install GTest::gtest GTest::gmock)
  add_test(NAME ${name} COMMAND ${name} ${T_ARGS} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "GALLERY_ASSETS=${PROJECT_SOURCE_DIR}/assets;SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
endfunction()

# gallery_link_whole(TARGET LIBS...): links the libraries and keeps every object in them, so the
# one-line component (and enum name) registrations, static objects that nothing else refers
# to, are never dropped. Systems, services and hooks need no such help: InstallEngine and
# InstallGame name them.
function(gallery_link_whole target)
  set(files "")
  foreach(lib ${ARGN})
    list(APPEND files "$<TARGET_FILE:${lib}>")
  endforeach()
  target_link_libraries(${target} PRIVATE ${ARGN})
  target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${files} "LINKER:--no-whole-archive")
  add_dependencies(${target} ${ARGN})
endfunction()
