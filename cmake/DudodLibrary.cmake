# dudod_library(<target> FOLDER <label> [DEPS <targets>...] [PUBLIC_LIBS <libs>...]
#               [TEST_LIBS <targets>...] [EXCLUDE <regex>] [RUN_FIRST]
#               [BATCH <files>] [TEST_BATCH <files>])
#
# One static library per folder: every .cpp beside the CMakeLists.txt that is
# not a *_test.cpp goes into the library, every *_test.cpp into one test
# executable registered with CTest and labelled with the folder. EXCLUDE
# leaves out the files of a sub-folder that is a library of its own.
# RUN_FIRST marks a test program whose shards run for a minute or more: CTest
# starts them before the others. A fresh tree has no timings of earlier runs,
# so CTest would start the entries in the order they were declared, and the
# longest ones, declared last, would run alone at the end of the suite.
# BATCH and TEST_BATCH set how many files the batched trees compile in one
# unit (8 for the library, 16 for the test program unless told): a folder
# whose files each instantiate a family's record machinery takes fewer, so
# that no compile of the test command needs more than 2 GiB.
include("${CMAKE_CURRENT_LIST_DIR}/UnityExclusions.cmake")

function(dudod_library target)
  cmake_parse_arguments(ARG "RUN_FIRST" "FOLDER;EXCLUDE;BATCH;TEST_BATCH" "DEPS;PUBLIC_LIBS;TEST_LIBS" ${ARGN})
  if(NOT ARG_BATCH)
    set(ARG_BATCH 8)
  endif()
  if(NOT ARG_TEST_BATCH)
    set(ARG_TEST_BATCH 16)
  endif()
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.c")
  if(ARG_EXCLUDE)
    list(FILTER all_sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  set(lib_sources "")
  set(test_sources "")
  foreach(src IN LISTS all_sources)
    if(src MATCHES "_test\\.cpp$")
      list(APPEND test_sources "${src}")
    else()
      list(APPEND lib_sources "${src}")
    endif()
  endforeach()
  # Test helpers live in testing/ and reach production code only through a
  # test program: a production library that links one would put testing/ on
  # its include path and its callers'.
  if(NOT ARG_FOLDER MATCHES "^testing(/|$)")
    foreach(dep IN LISTS ARG_DEPS ARG_PUBLIC_LIBS)
      if(dep MATCHES "^testing_")
        message(FATAL_ERROR "${target} (${ARG_FOLDER}) links the test helpers ${dep}; only TEST_LIBS may")
      endif()
    endforeach()
  endif()
  if(DUDOD_UNITY)
    foreach(src IN LISTS all_sources)
      file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${src}")
      if(rel IN_LIST DUDOD_UNITY_EXCLUDE)
        set_source_files_properties("${src}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endif()
  add_library(${target} STATIC ${lib_sources})
  target_compile_options(${target} PRIVATE ${DUDOD_FUZZ_COVERAGE})
  dudod_batch_sources(${target} ${ARG_BATCH})
  dudod_defer_shared_headers(${target})
  # A library's include root holds its own folder only, so an include of a
  # folder it may not use fails to compile instead of only failing to link:
  # build/include/<target>/<folder> is a link to the source folder, and a
  # library sees the folders of the libraries it links.
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  set(include_root "${PROJECT_BINARY_DIR}/include/${target}")
  get_filename_component(folder_parent "${include_root}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder_parent}")
  file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${include_root}/${folder}" SYMBOLIC)
  target_include_directories(${target} PUBLIC "${include_root}")
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} ${ARG_PUBLIC_LIBS})
  if(DUDOD_TESTS AND test_sources AND DUDOD_SANITIZE STREQUAL "thread")
    # ThreadSanitizer runs only the suites that start threads (named
    # *Threads), so its tree compiles only the files that hold one, with the
    # folder's test support files (those that hold no TEST at all); a folder
    # without such a suite gets no test program there. Editing a test file
    # reconfigures this tree, so a suite added to a file is picked up.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${test_sources})
    set(threaded_sources "")
    set(support_sources "")
    foreach(src IN LISTS test_sources)
      file(READ "${src}" text)
      if(text MATCHES "TEST(_F|_P)?\\([ \t\r\n]*[A-Za-z0-9_]*Threads[ \t\r\n]*,")
        list(APPEND threaded_sources "${src}")
      elseif(NOT text MATCHES "TEST(_F|_P)?\\(")
        list(APPEND support_sources "${src}")
      endif()
    endforeach()
    if(threaded_sources)
      set(test_sources ${threaded_sources} ${support_sources})
    else()
      set(test_sources "")
    endif()
  endif()
  if(DUDOD_TESTS AND test_sources)
    add_executable(${target}_tests ${test_sources})
    # The ThreadSanitizer tree's test programs hold only the threaded files,
    # so their batches would group files no other tree puts together (two of
    # client/app's define the same file-local helpers); they are few, and
    # stay one unit a file.
    if(NOT DUDOD_SANITIZE STREQUAL "thread")
      dudod_batch_sources(${target}_tests ${ARG_TEST_BATCH})
    endif()
    dudod_defer_shared_headers(${target}_tests)
    set_property(GLOBAL APPEND PROPERTY DUDOD_TEST_TARGETS ${target}_tests)
    target_link_libraries(${target}_tests PRIVATE ${target} ${ARG_TEST_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    dudod_register_test_program(${target}_tests "${ARG_FOLDER}" ${test_sources})
    if(ARG_RUN_FIRST)
      get_target_property(entries ${target}_tests DUDOD_TEST_ENTRIES)
      set_tests_properties(${entries} PROPERTIES COST 1000)
    endif()
  endif()
endfunction()

# dudod_register_test_program(<target> <label> <sources>...)
#
# Registers a GoogleTest program with CTest in shards, each one process
# that runs its share of the program's tests (GoogleTest's own sharding, by
# GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX). One process a test cost more
# than the tests themselves under the sanitizers: every start maps the shadow
# memory and runs the static set-up again, some 4,400 times. A program's
# run time says little about its number of tests (a few scripted battles
# outlast hundreds of record checks), so every program is split alike, and
# CTest's jobs share the long ones; GoogleTest deals the tests out in turn,
# and a failing shard's output names the test that failed. The ThreadSanitizer
# tree runs only the *Threads suites and labels its shards "threads".
function(dudod_register_test_program target label)
  set(count 0)
  foreach(src IN LISTS ARGN)
    file(READ "${src}" text)
    string(REGEX MATCHALL "TEST(_F|_P)?\\(" found "${text}")
    list(LENGTH found n)
    math(EXPR count "${count} + ${n}")
  endforeach()
  set(shards ${count})
  if(shards LESS 1)
    set(shards 1)
  elseif(shards GREATER ${DUDOD_TEST_SHARDS})
    set(shards ${DUDOD_TEST_SHARDS})
  endif()
  set(args "")
  set(labels "${label}")
  if(DUDOD_SANITIZE STREQUAL "thread")
    set(args "--gtest_filter=*Threads.*")
    list(APPEND labels threads)
  endif()
  math(EXPR last "${shards} - 1")
  foreach(i RANGE ${last})
    set(name "${target}/${i}")
    set_property(TARGET ${target} APPEND PROPERTY DUDOD_TEST_ENTRIES "${name}")
    add_test(NAME "${name}" COMMAND ${target} ${args})
    set_tests_properties("${name}" PROPERTIES
      LABELS "${labels}"
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}")
  endforeach()
endfunction()

# With DUDOD_UNITY (the three trees of the test command) each folder's
# library files are compiled in batches of eight, one translation unit a
# batch, so the
# shared headers (the record machinery, GoogleTest) are parsed, and their
# inline functions optimised, once a batch rather than once a file: the
# build's compile time is mostly that. A library's batches are the same
# groups of files in every tree, since its sources do not depend on the tree.
# What a batch hides (a file that compiles only on a neighbour's includes or
# declarations) still fails in the files compiled alone and in the first
# file of each batch, not elsewhere. A test program's batches hold sixteen
# files: its files share GoogleTest and their fixtures' headers besides, and
# a cold build of two folders' tests took a sixth less CPU time so.
function(dudod_batch_sources target size)
  if(DUDOD_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${size})
    # GCC takes only the batch file as the main file, so an unnamed-namespace
    # type held by a class of an included source reads to it as a header's
    # fault; a target compiled one unit a file keeps the warning, where it
    # means what it says.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# dudod_shared_headers(<target>)
#
# With DUDOD_PCH (the clang trees of the test command) a target of more than
# one translation unit parses the headers its files share once, into a
# precompiled header, instead of once a unit: unoptimised, clang spends most
# of a unit's time in the record machinery's and GoogleTest's headers and
# their templates (game/skills' 18 batches under the sanitizers took 98 CPU
# seconds, 44 with one). At -O3 the optimiser dominates and GCC's
# precompiled headers are some 300 MB each, so the GCC tree goes without.
# A header is shared when two of the target's files include it directly, it
# keeps itself to one inclusion (#pragma once) and no file defines a macro
# before including it: a header read ahead of a file's own #define would
# read differently (the protocol senders' tables, Asio's standalone mode).
# What a file includes only for itself stays out.
# It runs when the folder's CMakeLists.txt is done, so that sources a folder
# takes out of a target after dudod_library (platform/engine's sdl/ and
# http/) are out of its header too.
function(dudod_defer_shared_headers target)
  if(DUDOD_PCH)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL dudod_shared_headers [[${target}]])")
  endif()
endfunction()

# The headers a file includes: those before any #define of its own go to
# `mine`, the rest to `barred` (both in the caller's scope). A test header
# (a name with "_test" in it) is never shared itself: the folders' test
# helpers were written to be included one or two at a time, and several
# declare the same short names. What it includes counts as the file's own.
function(dudod_scan_includes file)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*(include|define|undef)[ \t]")
  set(defined FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*#[ \t]*(define|undef)[ \t]")
      set(defined TRUE)
    elseif(line MATCHES "#[ \t]*include[ \t]*([<\"][^>\"]+[>\"])")
      set(h "${CMAKE_MATCH_1}")
      if(defined)
        list(APPEND barred "${h}")
      elseif(h MATCHES "^\"(.*_test[^/]*)\"$")
        set(path "${PROJECT_SOURCE_DIR}/${CMAKE_MATCH_1}")
        if(EXISTS "${path}" AND NOT path IN_LIST visited)
          list(APPEND visited "${path}")
          dudod_scan_includes("${path}")
        endif()
      else()
        list(APPEND mine "${h}")
      endif()
    endif()
  endforeach()
  set(mine "${mine}" PARENT_SCOPE)
  set(barred "${barred}" PARENT_SCOPE)
  set(visited "${visited}" PARENT_SCOPE)
endfunction()

function(dudod_shared_headers target)
  get_target_property(sources ${target} SOURCES)
  list(LENGTH sources n)
  get_target_property(unity ${target} UNITY_BUILD)
  if(unity)
    get_target_property(size ${target} UNITY_BUILD_BATCH_SIZE)
    set(batched 0)
    set(alone 0)
    foreach(src IN LISTS sources)
      get_source_file_property(skip "${src}" SKIP_UNITY_BUILD_INCLUSION)
      if(skip)
        math(EXPR alone "${alone} + 1")
      else()
        math(EXPR batched "${batched} + 1")
      endif()
    endforeach()
    math(EXPR n "(${batched} + ${size} - 1) / ${size} + ${alone}")
  endif()
  if(n LESS 2)
    return()
  endif()
  set(seen "")
  set(barred "")
  foreach(src IN LISTS sources)
    if(NOT src MATCHES "\\.cpp$")
      return()  # a C file would need a C header of its own
    endif()
    set(mine "")
    set(visited "")
    dudod_scan_includes("${src}")
    list(REMOVE_DUPLICATES mine)
    list(APPEND seen ${mine})
  endforeach()
  set(shared "")
  set(counted "")
  foreach(h IN LISTS seen)
    if(h IN_LIST counted OR h IN_LIST barred)
      continue()
    endif()
    list(APPEND counted "${h}")
    string(REGEX REPLACE "([][+.*?()^$|\\])" "\\\\\\1" pattern "${h}")
    set(all ${seen})
    list(FILTER all INCLUDE REGEX "^${pattern}$")
    list(LENGTH all uses)
    if(uses LESS 2)
      continue()
    endif()
    if(h MATCHES "^\"(.*)\"$")
      set(path "${PROJECT_SOURCE_DIR}/${CMAKE_MATCH_1}")
      if(NOT EXISTS "${path}")
        continue()
      endif()
      file(STRINGS "${path}" once REGEX "^[ \t]*#[ \t]*pragma[ \t]+once")
      if(NOT once)
        continue()
      endif()
    elseif(NOT h MATCHES "^<[A-Za-z0-9_/.+-]+>$" OR h MATCHES "\\.(c|cc|cpp|inc|ipp)>$")
      continue()
    endif()
    list(APPEND shared "${h}")
  endforeach()
  if(shared)
    target_precompile_headers(${target} PRIVATE ${shared})
  endif()
endfunction()

# dudod_check_fuzz_coverage()
#
# Refuses the configuration when a fuzz target (the global property
# DUDOD_FUZZ_CHECKED, filled by fuzz/CMakeLists.txt) links a library of the
# project, directly or through another, that is compiled without the
# coverage hooks (${DUDOD_FUZZ_COVERAGE}): libFuzzer would steer by the
# harness alone and never see the code it aims at. Imported and system
# libraries carry none and are not asked.
function(dudod_check_fuzz_coverage)
  if(NOT DUDOD_FUZZ_COVERAGE)
    return()
  endif()
  get_property(fuzzers GLOBAL PROPERTY DUDOD_FUZZ_CHECKED)
  foreach(fuzzer IN LISTS fuzzers)
    set(pending ${fuzzer})
    set(seen "")
    while(pending)
      list(POP_FRONT pending current)
      get_target_property(direct ${current} LINK_LIBRARIES)
      get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
      foreach(item IN LISTS direct interface)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
        if(NOT item OR item MATCHES "^\\$<" OR NOT TARGET ${item} OR item IN_LIST seen)
          continue()
        endif()
        list(APPEND seen ${item})
        get_target_property(imported ${item} IMPORTED)
        get_target_property(type ${item} TYPE)
        if(imported OR type STREQUAL "INTERFACE_LIBRARY")
          continue()
        endif()
        get_target_property(options ${item} COMPILE_OPTIONS)
        foreach(flag IN LISTS DUDOD_FUZZ_COVERAGE)
          if(NOT options OR NOT flag IN_LIST options)
            message(FATAL_ERROR "The fuzz target ${fuzzer} links ${item}, which is compiled without the coverage "
                                "hooks (${flag}): make it with dudod_library, or give it "
                                "target_compile_options(${item} PRIVATE \${DUDOD_FUZZ_COVERAGE}).")
          endif()
        endforeach()
        list(APPEND pending ${item})
      endforeach()
    endwhile()
  endforeach()
endfunction()
