# Helpers shared by the subsystem, test and benchmark folders.

# qob_library(<name> SOURCES ... [DEPS ...]) makes the static library qob_<name>.
function(qob_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(qob_${name} STATIC ${ARG_SOURCES})
  target_include_directories(qob_${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
  target_link_libraries(qob_${name} PUBLIC ${ARG_DEPS})
endfunction()

# qob_test(<name> SOURCES ... [LIBS ...] [GUI] [SERIAL] [TIMEOUT n])
# Builds one GoogleTest program and registers it with ctest. GUI tests need a
# display (the test command runs ctest under Xvfb when none is set); SERIAL
# tests depend on keyboard focus or screen pixels and never run beside others.
function(qob_test name)
  cmake_parse_arguments(ARG "GUI;SERIAL" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(test_${name} ${ARG_SOURCES})
  target_link_libraries(test_${name} PRIVATE ${ARG_LIBS} qob_testsupport GTest::gtest)
  if(ARG_GUI)
    target_link_libraries(test_${name} PRIVATE qob_testsupport_gui)
  else()
    target_link_libraries(test_${name} PRIVATE GTest::gtest_main)
  endif()
  add_test(NAME ${name} COMMAND test_${name} WORKING_DIRECTORY ${QOB_RUN_DIR})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  if(ARG_GUI)
    set_tests_properties(${name} PROPERTIES LABELS gui)
  endif()
  if(ARG_SERIAL)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()

# qob_bench(<name> SOURCES ... [LIBS ...] [GUI]) builds one Google Benchmark
# program; a GUI one gets a main that brings up Tk first.
function(qob_bench name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  if(ARG_GUI)
    target_link_libraries(bench_${name} PRIVATE qob_benchsupport_gui)
  else()
    target_link_libraries(bench_${name} PRIVATE benchmark::benchmark_main)
  endif()
endfunction()
