# tavrinor_add_test(NAME name SOURCES ... [LIBS ...] [EXTERNAL])
# One GoogleTest executable, registered with CTest test by test.
#
# Tests that drive outside processes (a display server, wine, real windows, programs they start)
# carry the label TAVRINOR_EXTERNAL_LABEL: only they are run again after a failure, as a lost race
# with such a process is no fault of ours (scripts/lib/common.sh, run_tests). Every helper here
# that adds such tests labels them itself; tavrinor_add_test does so when its tests run under an
# emulator, or with EXTERNAL when they start programs of their own. A test folder of tests/e2e
# calls tavrinor_require_external_label, so a test added there without a helper fails the
# configure.
#
# TAVRINOR_TESTS_RUNNABLE is false in a cross build nothing can run (32-bit Windows here): there
# the GoogleTest programs are not even built, and only static checks of the products are tests.
include(GoogleTest)
# Cached, so folders outside tests/ (bench/) see it too.
set(TAVRINOR_EXTERNAL_LABEL external CACHE INTERNAL "Label of the tests that drive outside processes")
set(TAVRINOR_TESTS_RUNNABLE TRUE)
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(TAVRINOR_TESTS_RUNNABLE FALSE)
elseif(CMAKE_CROSSCOMPILING)
  # Debian ships GoogleTest for the host only; a cross build compiles it from its sources,
  # with its own warning settings rather than ours.
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  get_directory_property(tavrinor_saved_options COMPILE_OPTIONS)
  set_directory_properties(PROPERTIES COMPILE_OPTIONS "")
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  set_directory_properties(PROPERTIES COMPILE_OPTIONS "${tavrinor_saved_options}")
else()
  find_package(GTest REQUIRED)
endif()

# Tests run through an emulator (wine) require the fixture TAVRINOR_RUN_FIXTURE, which holds one
# emulator session open for the whole run; see cmake/toolchains/wine64-run. Empty natively.
set(TAVRINOR_RUN_FIXTURE "")
if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
  set(TAVRINOR_RUN_FIXTURE emulator_session)
  set(state ${CMAKE_BINARY_DIR}/emulator-session)
  add_test(NAME emulator_session_start COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --session-start ${state})
  add_test(NAME emulator_session_end COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --session-end ${state})
  set_tests_properties(emulator_session_start PROPERTIES FIXTURES_SETUP emulator_session
                                                          LABELS ${TAVRINOR_EXTERNAL_LABEL})
  set_tests_properties(emulator_session_end PROPERTIES FIXTURES_CLEANUP emulator_session
                                                        LABELS ${TAVRINOR_EXTERNAL_LABEL})
endif()

# Windows builds: the wine their programs run under in end-to-end tests (tests/e2e/lib/wine.sh).
# The 64-bit build's tests run wherever wine64 does. The 32-bit build's need a machine that
# executes 32-bit code; elsewhere they end at once with that machine limit as their one reason
# (cmake/toolchains/i386-probe), which CTest reports as a skip, never as a pass. Nothing else
# skips them: a missing tool fails them, as the scripts install everything they need.
if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(TAVRINOR_WINE_ARCH win64)
elseif(WIN32)
  set(TAVRINOR_WINE_ARCH win32)
endif()
set(TAVRINOR_I386_LIMIT "machine limit: this machine cannot execute 32-bit code")

# tavrinor_add_external_test(NAME name TIMEOUT seconds COMMAND ...)
# A test that drives outside processes: a script on a private display, a program under wine.
# It carries the external label, and exit code 77 reports it as skipped with the reason it
# printed (a tool that is missing), which scripts/test refuses unless the reason is a machine
# limit.
function(tavrinor_add_external_test)
  cmake_parse_arguments(E "" "NAME;TIMEOUT" "COMMAND" ${ARGN})
  if(NOT E_NAME OR NOT E_TIMEOUT OR NOT E_COMMAND)
    message(FATAL_ERROR "tavrinor_add_external_test needs NAME, TIMEOUT and COMMAND")
  endif()
  add_test(NAME ${E_NAME} COMMAND ${E_COMMAND})
  set_tests_properties(${E_NAME} PROPERTIES LABELS ${TAVRINOR_EXTERNAL_LABEL} TIMEOUT ${E_TIMEOUT}
                                            SKIP_RETURN_CODE 77)
  if(TAVRINOR_RUN_FIXTURE)
    set_tests_properties(${E_NAME} PROPERTIES FIXTURES_REQUIRED ${TAVRINOR_RUN_FIXTURE})
  endif()
endfunction()

# tavrinor_add_wine_test(NAME name TIMEOUT seconds COMMAND ...)
# An end-to-end test that runs this build's programs under wine of its architecture.
function(tavrinor_add_wine_test)
  cmake_parse_arguments(W "" "NAME;TIMEOUT" "COMMAND" ${ARGN})
  if(NOT TAVRINOR_WINE_ARCH OR (TAVRINOR_WINE_ARCH STREQUAL win64 AND NOT TAVRINOR_TESTS_RUNNABLE))
    return()
  endif()
  add_test(NAME ${W_NAME} COMMAND ${W_COMMAND})
  set_tests_properties(${W_NAME} PROPERTIES ENVIRONMENT TAVRINOR_WINE_ARCH=${TAVRINOR_WINE_ARCH}
                                            TIMEOUT ${W_TIMEOUT} LABELS ${TAVRINOR_EXTERNAL_LABEL})
  if(TAVRINOR_WINE_ARCH STREQUAL win32)
    set_tests_properties(${W_NAME} PROPERTIES SKIP_REGULAR_EXPRESSION "${TAVRINOR_I386_LIMIT}")
  else()
    set_tests_properties(${W_NAME} PROPERTIES SKIP_RETURN_CODE 77)
  endif()
endfunction()

# tavrinor_require_external_label(): fails the configure when a test of the calling folder lacks
# the external label; call it first thing in a folder whose every test drives outside processes.
# It checks at the end of the folder, once all its tests exist.
function(tavrinor_require_external_label)
  cmake_language(DEFER CALL tavrinor_check_external_label_now)
endfunction()
function(tavrinor_check_external_label_now)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test ${tests})
    get_test_property(${test} LABELS labels)
    if(NOT TAVRINOR_EXTERNAL_LABEL IN_LIST labels)
      message(FATAL_ERROR "Test ${test} in ${CMAKE_CURRENT_SOURCE_DIR} drives outside processes "
                          "but lacks the label ${TAVRINOR_EXTERNAL_LABEL}: add it with "
                          "tavrinor_add_external_test or tavrinor_add_wine_test")
    endif()
  endforeach()
endfunction()

function(tavrinor_add_test)
  if(NOT TAVRINOR_TESTS_RUNNABLE)
    return()
  endif()
  cmake_parse_arguments(T "EXTERNAL" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  set(properties TIMEOUT 300)
  if(TAVRINOR_RUN_FIXTURE)
    list(APPEND properties FIXTURES_REQUIRED ${TAVRINOR_RUN_FIXTURE})
  endif()
  # Under an emulator every test is a program run by wine.
  if(T_EXTERNAL OR CMAKE_CROSSCOMPILING_EMULATOR)
    list(APPEND properties LABELS ${TAVRINOR_EXTERNAL_LABEL})
  endif()
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# tavrinor_add_pe_check(NAME name TARGET target SUBSYSTEM gui|console [RESOURCES ...]
#                       [MAX_STRIPPED_SIZE bytes] [MANIFEST_CONTAINS regex...]
#                       [EXPECT_FAULTS regex...])
# A test that checks a Windows program statically (cmake/CheckPe.cmake): machine of this build,
# subsystem, Windows system DLLs only, the resources given as TYPE[/NAME[/LANGUAGE]], lines of
# its manifest. With EXPECT_FAULTS the check must fail, naming each fault matched by the regexes.
function(tavrinor_add_pe_check)
  cmake_parse_arguments(P "" "NAME;TARGET;SUBSYSTEM;MAX_STRIPPED_SIZE"
                        "RESOURCES;MANIFEST_CONTAINS;EXPECT_FAULTS" ${ARGN})
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL x86_64)
    set(machine x86-64)
  else()
    set(machine i386)
  endif()
  string(REPLACE ";" "$<SEMICOLON>" resources "${P_RESOURCES}")
  set(args -DPE_FILE=$<TARGET_FILE:${P_TARGET}> -DOBJDUMP=${CMAKE_OBJDUMP} -DSTRIP=${CMAKE_STRIP}
           -DMACHINE=${machine} -DSUBSYSTEM=${P_SUBSYSTEM} -DRESOURCES=${resources})
  if(P_MAX_STRIPPED_SIZE)
    list(APPEND args -DMAX_STRIPPED_SIZE=${P_MAX_STRIPPED_SIZE})
  endif()
  if(P_MANIFEST_CONTAINS)
    string(REPLACE ";" "$<SEMICOLON>" manifest "${P_MANIFEST_CONTAINS}")
    list(APPEND args -DMANIFEST_CONTAINS=${manifest})
  endif()
  add_test(NAME ${P_NAME} COMMAND ${CMAKE_COMMAND} ${args} -P ${PROJECT_SOURCE_DIR}/cmake/CheckPe.cmake)
  if(P_EXPECT_FAULTS)
    # Every expected fault must be named; the order is the checker's.
    list(JOIN P_EXPECT_FAULTS ".*" pattern)
    set_tests_properties(${P_NAME} PROPERTIES PASS_REGULAR_EXPRESSION "${pattern}")
  endif()
endfunction()
