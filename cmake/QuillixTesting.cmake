# Tests run through tests/harness/test-env.sh: a fresh temporary XDG_CONFIG_HOME,
# XDG_DATA_HOME and XDG_RUNTIME_DIR per test process, QT_QPA_PLATFORM=offscreen,
# and, for tests declared with DBUS, a private session bus of their own (with
# DESKTOP_BUS, one with the limits of a desktop's session bus).
find_package(GTest REQUIRED)
include(GoogleTest)

set(QUILLIX_TEST_ENV ${CMAKE_SOURCE_DIR}/tests/harness/test-env.sh)
set(QUILLIX_DBUS_CONFIG ${CMAKE_BINARY_DIR}/tests/harness/session-bus.conf)
set(QUILLIX_DBUS_SERVICE_DIR ${CMAKE_BINARY_DIR}/dbus-services)
file(MAKE_DIRECTORY ${QUILLIX_DBUS_SERVICE_DIR})
set(QUILLIX_DESKTOP_DBUS_CONFIG ${CMAKE_BINARY_DIR}/tests/harness/desktop-session-bus.conf)
configure_file(${CMAKE_SOURCE_DIR}/tests/harness/session-bus.conf.in ${QUILLIX_DBUS_CONFIG} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/tests/harness/desktop-session-bus.conf.in ${QUILLIX_DESKTOP_DBUS_CONFIG} @ONLY)

# ctest runs each test in a process of its own. With QUILLIX_TEST_WHOLE_PROGRAMS
# each test program also runs whole, once, as the test WholeProgram.<target>
# (in the same sandbox), so that a test that passes only alone shows.
option(QUILLIX_TEST_WHOLE_PROGRAMS "Also run every test program whole as one test" OFF)

# The test programs whose tests run threads, for the ThreadSanitizer build
# (scripts/test.sh): building this target builds them all, and their threaded
# tests carry the ctest label "threaded".
add_custom_target(threaded_tests)

# quillix_add_test(<target> SOURCES <files...> LIBS <targets...> [DBUS | DESKTOP_BUS]
#                  [XVFB [XVFB_SCREEN WxH] [XVFB_NO_WM]] [THREADED | THREADED_TESTS <patterns...>])
# XVFB: each test process also gets an X display of its own with a window
# manager (tests/harness/xvfb-session.sh); without Xvfb its tests skip, or
# fail where a display is required (tests/harness/XDisplay.h).
# XVFB_SCREEN: that display's size (1920x1080 when not given).
# XVFB_NO_WM: the X server only; the tests start the window manager themselves.
# THREADED: all of the program's tests are threaded; THREADED_TESTS: only
# those that match one of the Google Test filter patterns (such as Suite.*).
function(quillix_add_test target)
  cmake_parse_arguments(ARG "DBUS;DESKTOP_BUS;XVFB;XVFB_NO_WM;THREADED" "XVFB_SCREEN" "SOURCES;LIBS;THREADED_TESTS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Includes from the tree's root, the harness's headers (tests/harness/) among them.
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  if(ARG_DESKTOP_BUS)
    set(launcher ${QUILLIX_TEST_ENV} --dbus ${QUILLIX_DESKTOP_DBUS_CONFIG})
  elseif(ARG_DBUS)
    set(launcher ${QUILLIX_TEST_ENV} --dbus ${QUILLIX_DBUS_CONFIG})
  else()
    set(launcher ${QUILLIX_TEST_ENV})
  endif()
  if(ARG_XVFB)
    if(ARG_XVFB_SCREEN)
      list(APPEND launcher env QUILLIX_XVFB_SCREEN=${ARG_XVFB_SCREEN})
    endif()
    list(APPEND launcher ${CMAKE_SOURCE_DIR}/tests/harness/xvfb-session.sh)
    if(ARG_XVFB_NO_WM)
      list(APPEND launcher --no-wm)
    endif()
  endif()
  set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR ${launcher})
  set(discovery DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  set(properties TIMEOUT 300 ENVIRONMENT "QUILLIX_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
  if(ARG_THREADED OR ARG_THREADED_TESTS)
    add_dependencies(threaded_tests ${target})
  endif()
  if(ARG_THREADED_TESTS)
    list(JOIN ARG_THREADED_TESTS ":" threaded)
    gtest_discover_tests(${target} ${discovery} TEST_FILTER "${threaded}" PROPERTIES ${properties} LABELS threaded)
    gtest_discover_tests(${target} ${discovery} TEST_FILTER "-${threaded}" PROPERTIES ${properties})
  elseif(ARG_THREADED)
    gtest_discover_tests(${target} ${discovery} PROPERTIES ${properties} LABELS threaded)
  else()
    gtest_discover_tests(${target} ${discovery} PROPERTIES ${properties})
  endif()
  if(QUILLIX_TEST_WHOLE_PROGRAMS)
    add_test(NAME WholeProgram.${target} COMMAND ${launcher} $<TARGET_FILE:${target}>)
    # Started first (a high cost): a whole program runs longest.
    set_tests_properties(WholeProgram.${target} PROPERTIES
      TIMEOUT 600 COST 1000 ENVIRONMENT "QUILLIX_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
  endif()
endfunction()
