# One library per folder: every .cpp file directly inside the calling folder.
#   sweepora_library(<name> [DEPS <public deps>...] [PRIVATE_DEPS <deps>...])
function(sweepora_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# One test executable per tests/ folder: every .cpp file directly inside it, run with gmock_main.
#   sweepora_test(<name> LABELS <unit|integration|gui>... DEPS <libs>... [TIMEOUT <seconds>])
function(sweepora_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LABELS;DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # Pictures decode in the bundle's renderer program, which every test finds in the built bundle.
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/Support/EachBinary/BundleRendererInPlace.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} sweepora_testsupport sweepora_foundation GTest::gmock GTest::gmock_main)
  add_dependencies(${name} sweepora_pagepreview)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  # Unoptimised under the sanitizers, the same work takes several times as long.
  if(SWEEPORA_SANITIZE)
    math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * 4")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 30
    PROPERTIES
      LABELS "${ARG_LABELS}"
      TIMEOUT ${ARG_TIMEOUT})
endfunction()
