cmake_minimum_required(VERSION 3.25)
# Run as a test: every "#include "<folder>/..."" in a source folder must name the folder itself
# or one it may use. The core folders may use those they depend on, directly or through others
# (as declared in the top CMakeLists.txt); the faces above the core may use the whole core.
#
#   cmake -DSOURCE_DIR=<src> -DRULES=<file> -P CheckFolderIncludes.cmake
#
# RULES holds one line per folder: "<folder>:<allowed folder>;<allowed folder>;...".
file(STRINGS ${RULES} rules)
set(folders "")
foreach(rule IN LISTS rules)
  string(FIND "${rule}" ":" colon)
  string(SUBSTRING "${rule}" 0 ${colon} folder)
  math(EXPR start "${colon} + 1")
  string(SUBSTRING "${rule}" ${start} -1 allowed)
  set(allowed_${folder} ${folder} ${allowed})
  list(APPEND folders ${folder})
endforeach()

set(faults "")
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^#include \"[a-z_]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" used "${line}")
      if(NOT EXISTS ${SOURCE_DIR}/${used})
        continue()
      endif()
      if(NOT used IN_LIST allowed_${folder})
        file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
        list(APPEND faults "${name} uses ${used}/, which ${folder}/ may not use")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes across the folders' layers:\n  ${text}")
endif()
