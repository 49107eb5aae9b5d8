# The include-order check on small scratch trees: it passes on a sound tree, and fails
# (naming why) where it cannot be trusted: no tree, a tree of no source, a top-level
# folder of sources in no rank, an include above the folder's rank.
# Run as: cmake -DCHECK=<include_order.cmake> -DWORK_DIR=<scratch folder> -P include_order_check.cmake
set(failures "")

# A tree of one source per ranked folder, each including only what its rank allows,
# with a build folder of generated sources (not the program's) beside them.
function(write_sound_tree root)
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/common/text.h" "#pragma once\n#include <QString>\n")
  file(WRITE "${root}/platform/printing.h" "#include \"common/text.h\"\n")
  file(WRITE "${root}/fanciers/labels.cpp" "#include \"platform/printing.h\"\n")
  file(WRITE "${root}/entries/recap.cpp" "#include \"fanciers/labels.h\"\n")
  file(WRITE "${root}/calculator/sun.cpp" "#include \"fanciers/geodesy.h\"\n")
  file(WRITE "${root}/shell/depart_window.h" "#include \"entries/recap.h\"\n")
  file(WRITE "${root}/apps/main.cpp" "#include \"shell/depart_window.h\"\n")
  file(WRITE "${root}/tests/shell/depart_wtest.cpp" "#include \"shell/depart_window.h\"\n")
  file(WRITE "${root}/build/CMakeCache.txt" "")
  file(WRITE "${root}/build/moc_depart.cpp" "#include \"../shell/depart_window.h\"\n")
endfunction()

# Runs the check with `args`; `expect` is PASS or FAIL, `text` a part of its output.
function(expect name expect text)
  execute_process(COMMAND ${CMAKE_COMMAND} ${ARGN} -P "${CHECK}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(FIND "${out}${err}" "${text}" at)
  if(expect STREQUAL "PASS" AND NOT rc EQUAL 0)
    set(failures "${failures}\n${name}: failed, a pass expected:\n${out}${err}" PARENT_SCOPE)
  elseif(expect STREQUAL "FAIL" AND rc EQUAL 0)
    set(failures "${failures}\n${name}: passed, a failure expected:\n${out}${err}" PARENT_SCOPE)
  elseif(at EQUAL -1)
    set(failures "${failures}\n${name}: no \"${text}\" in:\n${out}${err}" PARENT_SCOPE)
  endif()
endfunction()

set(tree "${WORK_DIR}/tree")
write_sound_tree("${tree}")
expect("sound tree" PASS "Every folder includes only folders at or below its rank"
       -DSOURCE_DIR=${tree})

expect("SOURCE_DIR unset" FAIL "No source tree to check")
expect("SOURCE_DIR wrong" FAIL "No source tree to check" -DSOURCE_DIR=${WORK_DIR}/nowhere)
file(MAKE_DIRECTORY "${WORK_DIR}/empty")
expect("a tree of no source" FAIL "common/: no source read there"
       -DSOURCE_DIR=${WORK_DIR}/empty)

file(WRITE "${tree}/reports/season_report.cpp" "#include \"shell/depart_window.h\"\n")
expect("a new top-level folder that includes shell/" FAIL "reports/: a folder of sources in no rank"
       -DSOURCE_DIR=${tree})

write_sound_tree("${tree}")
file(REMOVE_RECURSE "${tree}/calculator")
expect("a ranked folder gone" FAIL "calculator/: no source read there" -DSOURCE_DIR=${tree})

write_sound_tree("${tree}")
file(APPEND "${tree}/fanciers/labels.cpp" "#include \"entries/recap.h\"\n")
expect("fanciers reaching up into entries" FAIL
       "fanciers/labels.cpp: entries/recap.h (fanciers may include only" -DSOURCE_DIR=${tree})

file(REMOVE_RECURSE "${WORK_DIR}")
if(failures)
  message(FATAL_ERROR "The include-order check went wrong:${failures}")
endif()
message(STATUS "The include-order check fails on every broken tree and passes on a sound one")
