# Fails when a tracked C++ file includes a file of a higher layer. The layers, lowest first:
#   platform < state < ui < battle, screens, sharing, demo < app
# screens stands on battle and sharing (the screens start battles and share results), so
# those two never include screens. Inside platform, the scene runtime never includes the
# content layer (the world reaches content through the scene loader it owns).
# Inside battle, the director stands above everything else: no other folder of battle
# (units, shots, weapons, ai, control, moves, stage, hud) includes battle/director/; they
# reach the director through the host interface in battle/units/.
# Tests, benchmarks and tools may include anything.
cmake_policy(SET CMP0007 NEW)
if(NOT ROOT)
  message(FATAL_ERROR "run with -DROOT=<source folder>")
endif()
execute_process(COMMAND git ls-files "*.cpp" "*.h" WORKING_DIRECTORY "${ROOT}" OUTPUT_VARIABLE files
                RESULT_VARIABLE git_status)
if(NOT git_status EQUAL 0)
  message(STATUS "not a git checkout; layer check skipped")
  return()
endif()
string(REPLACE "\n" ";" files "${files}")
list(FILTER files EXCLUDE REGEX "^$")

set(rank_platform 0)
set(rank_state 1)
set(rank_ui 2)
set(rank_battle 3)
set(rank_screens 3)
set(rank_sharing 3)
set(rank_demo 3)
set(rank_app 4)

set(problems "")
foreach(file ${files})
  string(REGEX MATCH "^[^/]+" from "${file}")
  if(NOT DEFINED rank_${from})
    continue()
  endif()
  file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" target "${line}")
    string(REGEX MATCH "^[^/]+" to "${target}")
    if(NOT DEFINED rank_${to})
      continue()
    endif()
    set(bad FALSE)
    if(rank_${to} GREATER rank_${from})
      set(bad TRUE)
    elseif(rank_${to} EQUAL rank_${from} AND NOT to STREQUAL from)
      # Beside each other: only screens stands on its neighbours battle and sharing.
      if(NOT (from STREQUAL "screens" AND to MATCHES "^(battle|sharing)$"))
        set(bad TRUE)
      endif()
    elseif(file MATCHES "^platform/scene/" AND target MATCHES "^platform/content/")
      set(bad TRUE)
    elseif(file MATCHES "^battle/[^/]+/" AND NOT file MATCHES "^battle/director/" AND target MATCHES "^battle/director/")
      set(bad TRUE)
    endif()
    if(bad)
      string(APPEND problems "  ${file} includes \"${target}\"\n")
    endif()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "includes that point up a layer:\n${problems}")
endif()
