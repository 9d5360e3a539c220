# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file names its licence in an SPDX line near its top, so the
# licence travels with a file that is copied out of the project.
file(GLOB_RECURSE sources RELATIVE ${ROOT}
    ${ROOT}/src/*.cpp ${ROOT}/src/*.h ${ROOT}/tests/*.cpp ${ROOT}/tests/*.h
    ${ROOT}/bench/*.cpp ${ROOT}/bench/*.h ${ROOT}/*CMakeLists.txt ${ROOT}/*.cmake
    ${ROOT}/scripts/*.sh ${ROOT}/packaging/*.sh ${ROOT}/samples/*.py)
set(missing "")
foreach(source IN LISTS sources)
  if(source MATCHES "^build")
    continue()
  endif()
  file(STRINGS ${ROOT}/${source} top LIMIT_COUNT 3)
  if(NOT top MATCHES "SPDX-License-Identifier: GPL-3.0-or-later")
    string(APPEND missing "  ${source}\n")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "Files without an SPDX licence line:\n${missing}")
endif()
