# Each folder of the program includes only the folders at or below its own rank:
# common, platform, fanciers, entries and calculator, shell, apps. A file of one rank
# never reaches up into a window or rule of a rank above it. Tests and fuzz targets may
# include anything. Run as: cmake -DSOURCE_DIR=<root> -P include_order.cmake
#
# It fails, too, when it cannot check: SOURCE_DIR missing, a ranked folder without a
# source, or a top-level folder of sources that is in no rank (a new folder gets its
# rank here before it is built).
set(may_include_common common)
set(may_include_platform common platform)
set(may_include_fanciers common platform fanciers)
set(may_include_entries common platform fanciers entries)
set(may_include_calculator common platform fanciers calculator)
set(may_include_shell common platform fanciers entries shell)
set(may_include_apps common platform fanciers entries calculator shell apps)
set(folders common platform fanciers entries calculator shell apps)
# No folder of the program reaches into the tests' support or the fuzz targets.
set(unranked_folders tests fuzz)
set(known_folders ${folders} ${unranked_folders})

if(NOT SOURCE_DIR OR NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "No source tree to check: SOURCE_DIR is \"${SOURCE_DIR}\"")
endif()

set(faults "")

# Every top-level folder that holds sources has a rank, or is one of the unranked
# folders. Build folders (they hold a CMakeCache.txt and generated sources) and hidden
# folders are not the program's.
file(GLOB top_level RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
foreach(entry ${top_level})
  set(path "${SOURCE_DIR}/${entry}")
  if(NOT IS_DIRECTORY "${path}" OR entry MATCHES "^\\." OR EXISTS "${path}/CMakeCache.txt")
    continue()
  endif()
  list(FIND known_folders "${entry}" known)
  if(known EQUAL -1)
    file(GLOB_RECURSE stray "${path}/*.h" "${path}/*.cpp")
    if(stray)
      list(APPEND faults "${entry}/: a folder of sources in no rank (give it one in ${CMAKE_CURRENT_LIST_FILE})")
    endif()
  endif()
endforeach()

foreach(folder ${folders})
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  if(NOT sources)
    list(APPEND faults "${folder}/: no source read there")
  endif()
  foreach(source ${sources})
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*$" "\\1" target "${line}")
      file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
      if(target MATCHES "\\.\\./")
        # A path that climbs out of the folder hides which folder it reaches.
        list(APPEND faults "${shown}: ${target} (a path through ..)")
      elseif(target MATCHES "^([a-z_]+)/")
        set(reached "${CMAKE_MATCH_1}")
        list(FIND known_folders "${reached}" known)
        list(FIND may_include_${folder} "${reached}" allowed)
        if(known GREATER -1 AND allowed EQUAL -1)
          string(REPLACE ";" ", " allowed_text "${may_include_${folder}}")
          list(APPEND faults "${shown}: ${target} (${folder} may include only ${allowed_text})")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "The folders' ranks cannot be trusted:\n  ${text}")
endif()
message(STATUS "Every folder includes only folders at or below its rank")
