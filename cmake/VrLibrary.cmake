# vr_library(NAME DIRS dir... LIBS lib...): a static library made of every source in its folders.
# A folder is a layer; a new file in a folder joins its library without editing a list.
# Sources include each other by their path from the tree's root ("core/model/waybill_model.h"):
# the root is the library's include folder, and reaches whatever links the library.
function(vr_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
  set(srcs)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
    list(APPEND srcs ${found})
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# The test programs' own code is compiled without optimisation: the expanded assertion macros
# take several times longer to optimise than the code they check, and the code under test keeps
# the build's flags in its libraries.
function(vr_test_compile_options name)
  target_compile_options(${name} PRIVATE -O0)
endfunction()

# vr_gtest(NAME DIR [LABEL label] LIBS...): one GoogleTest program per test folder; the folder's
# path is VR_TEST_DIR so that fixtures are found beside the tests, the tree's root VR_SOURCE_DIR.
# The label sorts the ctest entries: unit (the default: in-process, no window), window, process
# (starts programs of the suite), cups, package; `ctest -L unit` runs the fast ones alone.
function(vr_gtest name dir)
  cmake_parse_arguments(ARG "" "LABEL" "" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  vr_test_program(${name} ${dir} GTest::gtest_main ${ARG_UNPARSED_ARGUMENTS})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${ARG_LABEL})
endfunction()

# vr_qtest(NAME DIR [LABEL label] LIBS...): one Qt Test program (window tests) per folder; its
# label is window unless told.
function(vr_qtest name dir)
  cmake_parse_arguments(ARG "" "LABEL" "" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL window)
  endif()
  vr_test_program(${name} ${dir} Qt6::Test ${ARG_UNPARSED_ARGUMENTS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                                          LABELS ${ARG_LABEL})
endfunction()

# The program behind either kind of test folder.
function(vr_test_program name dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_executable(${name} ${srcs})
  # Test programs stay out of the program folder, which the launcher starts programs from.
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests-bin)
  vr_test_compile_options(${name})
  # Tests include their helpers by their path from the tree's root ("tests/support/...").
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_compile_definitions(${name} PRIVATE VR_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}/${dir}"
                                             VR_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}"
                                             VR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()
