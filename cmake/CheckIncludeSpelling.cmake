# Run as a test: cmake -DSOURCE_DIR=<src> -P CheckIncludeSpelling.cmake
#
# A quoted include is looked up first beside the file that has it, before any include folder.
# One spelled from there ("../game/Game.h", or "audio/X.h" in src/hosts/) would reach a header
# of any layer past the include folders that keep the layers apart, so every include in src/
# must be spelled from src/ itself.
file(GLOB_RECURSE files ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(faults "")
foreach(file IN LISTS files)
  get_filename_component(dir ${file} DIRECTORY)
  if(dir STREQUAL SOURCE_DIR)
    continue()  # beside src/ is src/ itself
  endif()
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" name "${line}")
    if(EXISTS ${dir}/${name} OR name MATCHES "(^|/)\\.\\.(/|$)")
      file(RELATIVE_PATH where ${SOURCE_DIR} ${file})
      string(APPEND faults "  ${where}: #include \"${name}\"\n")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Includes spelled from their own folder, not from src/:\n${faults}")
endif()
