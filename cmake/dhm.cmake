# Helpers shared by every folder's CMakeLists.txt.

# dhm_test(NAME SOURCES files... LIBS libs...)
# A GoogleTest program registered with CTest. Tests run from the build tree;
# DHM_SOURCE_DIR and DHM_BINARY_DIR tell them where the tree and the tools are.
function(dhm_test name)
  if(NOT DHM_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    DHM_SOURCE_DIR="${CMAKE_SOURCE_DIR}" DHM_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()

# dhm_fuzz_target(NAME SOURCES files... LIBS libs... CORPUS folder)
# A fuzz target (a LLVMFuzzerTestOneInput). With DHM_FUZZ it is a libFuzzer
# program; otherwise, in a test build, a plain program that runs the target
# once on every file of its seed corpus. Either way CTest runs the corpus.
function(dhm_fuzz_target name)
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(DHM_FUZZ)
    add_executable(${name} ${F_SOURCES})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set(corpus_run -runs=0 ${F_CORPUS})
  elseif(DHM_TESTS)
    add_executable(${name} ${F_SOURCES} ${CMAKE_SOURCE_DIR}/tools/fuzz_driver/driver.cpp)
    set(corpus_run ${F_CORPUS})
  else()
    return()
  endif()
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  if(DHM_TESTS)
    add_test(NAME ${name} COMMAND ${name} ${corpus_run})
  endif()
endfunction()

# dhm_bench(NAME SOURCES files... LIBS libs...)
# A benchmark program; it prints its figures and is never run as a test.
function(dhm_bench name)
  if(NOT DHM_BENCH)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS})
  target_compile_definitions(${name} PRIVATE
    DHM_SOURCE_DIR="${CMAKE_SOURCE_DIR}" DHM_BINARY_DIR="${CMAKE_BINARY_DIR}")
endfunction()

# Adds every subfolder of the current folder that has a CMakeLists.txt.
function(dhm_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# dhm_entry_table(TABLE file PENDING file [INDEX file] [GAME_ROOT dir] [NO_LINT]
#                 SOURCES files... [STAND_INS files...])
# Generates the dispatch table of the translated routines in SOURCES (every
# V60_ENTRY), the placeholders of the routines they call but do not define
# (every V60_EXTERN without an entry) and, with INDEX, the routine index; the
# lint checks SOURCES unless NO_LINT (test programs that are no translation).
# STAND_INS are files of stand-ins of pending routines (test programs only).
# With GAME_ROOT, every .cpp below it outside tests/ must be among SOURCES.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(DHM_ENTRY_GENERATOR ${CMAKE_SOURCE_DIR}/tools/entries/gen_entries.py)
function(dhm_entry_table)
  cmake_parse_arguments(E "NO_LINT" "TABLE;PENDING;INDEX;GAME_ROOT" "SOURCES;STAND_INS" ${ARGN})
  set(options)
  set(outputs ${E_TABLE} ${E_PENDING})
  if(E_INDEX)
    list(APPEND options --index ${E_INDEX})
    list(APPEND outputs ${E_INDEX})
  endif()
  if(E_GAME_ROOT)
    list(APPEND options --game-root ${E_GAME_ROOT})
  endif()
  if(E_NO_LINT)
    list(APPEND options --no-lint)
  endif()
  foreach(file ${E_STAND_INS})
    list(APPEND options --stand-ins ${file})
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND Python3::Interpreter ${DHM_ENTRY_GENERATOR}
            --root ${CMAKE_SOURCE_DIR} --table ${E_TABLE} --pending ${E_PENDING} ${options} ${E_SOURCES}
    DEPENDS ${DHM_ENTRY_GENERATOR} ${E_SOURCES} ${E_STAND_INS}
    COMMENT "Scanning translated routines for ${E_TABLE}"
    VERBATIM)
endfunction()

# dhm_program_table(TARGET target [GAME [WITHOUT folders...]] [NO_LINT]
#                   [SOURCES files...] [STAND_INS files...])
# Builds target over a dispatch table of its own: with GAME over the whole
# translated program (compiled once, in the object libraries dhm_game_<folder>),
# plus the routines of SOURCES and the stand-ins of STAND_INS, both compiled
# into the target. WITHOUT leaves the routines of those folders of game/ out
# (flow for game/flow), so a test build can keep standing in for a subsystem
# that has been translated since. The table, the placeholders of what is still
# pending and the stand-ins' hook-up are generated into the target's build
# folder.
function(dhm_program_table)
  cmake_parse_arguments(P "GAME;NO_LINT" "TARGET" "SOURCES;STAND_INS;WITHOUT" ${ARGN})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${P_TARGET}_table)
  set(scanned ${P_SOURCES})
  if(P_GAME)
    get_property(game_sources GLOBAL PROPERTY DHM_GAME_SOURCES)
    get_property(game_folders GLOBAL PROPERTY DHM_GAME_FOLDERS)
    foreach(folder ${P_WITHOUT})
      if(NOT folder IN_LIST game_folders)
        message(FATAL_ERROR "${P_TARGET}: game/${folder} holds no translated routines")
      endif()
      list(REMOVE_ITEM game_folders ${folder})
      list(FILTER game_sources EXCLUDE REGEX "/game/${folder}/")
    endforeach()
    foreach(folder ${game_folders})
      target_sources(${P_TARGET} PRIVATE $<TARGET_OBJECTS:dhm_game_${folder}>)
    endforeach()
    list(APPEND scanned ${game_sources})
  endif()
  set(lint)
  if(P_NO_LINT)
    set(lint NO_LINT)
  endif()
  dhm_entry_table(TABLE ${dir}/entries.cpp PENDING ${dir}/pending.cpp ${lint}
    SOURCES ${scanned} STAND_INS ${P_STAND_INS})
  target_sources(${P_TARGET} PRIVATE ${P_SOURCES} ${P_STAND_INS} ${dir}/entries.cpp ${dir}/pending.cpp)
  target_link_libraries(${P_TARGET} PRIVATE dhm_runtime)
endfunction()
