# Fails when a tracked C++ file is not as clang-format would write it.
execute_process(COMMAND git ls-files "*.cpp" "*.h" WORKING_DIRECTORY "${ROOT}" OUTPUT_VARIABLE files
                RESULT_VARIABLE git_status)
if(NOT git_status EQUAL 0)
  message(STATUS "not a git checkout; format check skipped")
  return()
endif()
string(REPLACE "\n" ";" files "${files}")
list(FILTER files EXCLUDE REGEX "^$")
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${files} WORKING_DIRECTORY "${ROOT}"
                RESULT_VARIABLE status ERROR_VARIABLE report)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "these files need clang-format -i:\n${report}")
endif()
