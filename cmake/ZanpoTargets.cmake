# Helpers shared by every folder: warnings, sanitizers, libraries, tests, benchmarks.

find_package(Threads REQUIRED)

function(zanpo_set_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Wcast-align -Woverloaded-virtual
                                           -Wnull-dereference -Wimplicit-fallthrough)
  if(ZANPO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(ZANPO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

# zanpo_stage_headers(<target> <scope>)
# Gives a target its own include root: build/include/<target>/<folder>/ holds a link to each header of the
# current folder (not of its subfolders, which are other libraries), so "<folder>/Name.h" resolves from
# the target and from whatever links it, and from nothing else. A header of a library that a target does
# not link is therefore not found, and an undeclared dependency fails to compile.
function(zanpo_stage_headers target scope)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  if(folder MATCHES "^\\.\\.")  # a library of tools/ is included from the project's root
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.inl)
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${folder})
  foreach(header ${headers})
    get_filename_component(header_name ${header} NAME)
    file(CREATE_LINK ${header} ${root}/${folder}/${header_name} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# zanpo_add_library(<name> SOURCES ... [DEPS ...] [PUBLIC_DEPS ...])
# One library per folder of src/. Includes are written from src/ ("gostop/cards/ZanpoCard.h"); each library
# sees its own headers and those of the libraries it links (PUBLIC_DEPS are seen by its users too).
function(zanpo_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  zanpo_stage_headers(${name} PUBLIC)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
  zanpo_set_options(${name})
endfunction()

# zanpo_add_test(<name> SOURCES ... DEPS ... [LABELS ...])
# One GoogleTest program; every test case becomes a CTest test.
function(zanpo_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} zanpo_testsupport GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    ZANPO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ZANPO_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    ZANPO_BINARY_DIR="${PROJECT_BINARY_DIR}")
  zanpo_set_options(${name})
  set(labels quick)
  if(ARG_LABELS)
    set(labels ${ARG_LABELS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
                       PROPERTIES LABELS "${labels}"
                       DISCOVERY_TIMEOUT 60)
endfunction()

# zanpo_add_bench(<name> SOURCES ... DEPS ...)
function(zanpo_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  zanpo_set_options(${name})
endfunction()

# Adds every direct subfolder of the current folder that has a CMakeLists.txt.
# New folders therefore need no edit of their parent.
macro(zanpo_add_subfolders)
  file(GLOB _zanpo_children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _zanpo_children)
  foreach(_zanpo_child ${_zanpo_children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_zanpo_child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_zanpo_child}/CMakeLists.txt)
      add_subdirectory(${_zanpo_child})
    endif()
  endforeach()
endmacro()
