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

# qob_tests_per_file(<prefix> LIBS ... [GUI_LIBS ...] [TIMEOUT n] [GUI_TIMEOUT n])
# One test program per <Name>Test.cpp of the calling folder, registered as
# <prefix>_<name>. A <Name>GuiTest.cpp runs on real Tk, serially (GUI tests
# take the focus, grab the input or measure pixels), and also links GUI_LIBS.
function(qob_tests_per_file prefix)
  cmake_parse_arguments(ARG "" "TIMEOUT;GUI_TIMEOUT" "LIBS;GUI_LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  if(NOT ARG_GUI_TIMEOUT)
    set(ARG_GUI_TIMEOUT 120)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  foreach(source IN LISTS sources)
    get_filename_component(stem ${source} NAME_WE)
    string(REGEX REPLACE "Test$" "" stem ${stem})
    string(TOLOWER ${stem} stem)
    if(source MATCHES "GuiTest\\.cpp$")
      qob_test(${prefix}_${stem} SOURCES ${source} LIBS ${ARG_LIBS} ${ARG_GUI_LIBS}
               GUI SERIAL TIMEOUT ${ARG_GUI_TIMEOUT})
    else()
      qob_test(${prefix}_${stem} SOURCES ${source} LIBS ${ARG_LIBS} TIMEOUT ${ARG_TIMEOUT})
    endif()
  endforeach()
endfunction()

# qob_benches_per_file(<prefix> LIBS ...) builds one Tk benchmark program per
# <Name>Bench.cpp of the calling folder, named bench_<prefix>_<name>.
function(qob_benches_per_file prefix)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Bench.cpp)
  foreach(source IN LISTS sources)
    get_filename_component(stem ${source} NAME_WE)
    string(TOLOWER ${stem} stem)
    qob_bench(${prefix}_${stem} SOURCES ${source} LIBS ${ARG_LIBS} GUI)
  endforeach()
endfunction()

# qob_link_closure(<target> <var>) sets var to every target that target links,
# directly or through the libraries it links (the target itself included).
function(qob_link_closure target var)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue item)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(NOT TARGET ${item} OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(direct ${item} LINK_LIBRARIES)
    get_target_property(interface ${item} INTERFACE_LINK_LIBRARIES)
    foreach(lib IN LISTS direct interface)
      if(lib AND NOT lib MATCHES "-NOTFOUND$")
        list(APPEND queue ${lib})
      endif()
    endforeach()
  endwhile()
  set(${var} ${seen} PARENT_SCOPE)
endfunction()
