# The layers' include folders.
#
# The code spells every include from src/ ("console/Screen.h", "hosts/posix/SteadyClock.h"), yet no
# target has src/ on its include path: each layer gets a folder of its own in the build tree
# holding links to its own headers, under the same names, and hands that folder on to whatever
# links it. A layer thus finds the headers of the layers it links and no others: an include of
# any other header fails to compile.

set(ZZ_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)
# Made anew at every configure, so that a header moved or removed leaves no stale link.
file(REMOVE_RECURSE ${ZZ_INCLUDE_ROOT} ${CMAKE_BINARY_DIR}/header-check)
set_property(GLOBAL PROPERTY ZZ_GIVEN_HEADERS "")

# zz_headers(<target> <folder> [<header>...])
# Gives <target> the headers named, or else every *.h of src/<folder> that no other target has
# been given, as "<folder>/<header>", for its own sources and for whatever links it. In a build
# with tests each header is also compiled on its own, as a user of <target> sees it, so that a
# header which no source of its layer includes cannot reach past the layer either.
function(zz_headers target folder)
  set(source ${PROJECT_SOURCE_DIR}/src/${folder})
  set(headers ${ARGN})
  get_property(given GLOBAL PROPERTY ZZ_GIVEN_HEADERS)
  if(NOT headers)
    file(GLOB found CONFIGURE_DEPENDS RELATIVE ${source} ${source}/*.h)
    foreach(header IN LISTS found)
      if(NOT "${folder}/${header}" IN_LIST given)
        list(APPEND headers ${header})
      endif()
    endforeach()
  endif()

  set(root ${ZZ_INCLUDE_ROOT}/${target})
  file(MAKE_DIRECTORY ${root}/${folder})
  foreach(header IN LISTS headers)
    if("${folder}/${header}" IN_LIST given)
      message(FATAL_ERROR "${folder}/${header} is given to two targets")
    endif()
    file(CREATE_LINK ${source}/${header} ${root}/${folder}/${header} SYMBOLIC)
    set_property(GLOBAL APPEND PROPERTY ZZ_GIVEN_HEADERS ${folder}/${header})
  endforeach()

  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()

  if(BUILD_TESTING AND headers)
    set(units "")
    foreach(header IN LISTS headers)
      set(unit ${CMAKE_BINARY_DIR}/header-check/${target}/${header}.cpp)
      file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${folder}/${header}\"\n")
      list(APPEND units ${unit})
    endforeach()
    add_library(${target}_header_check OBJECT ${units})
    target_link_libraries(${target}_header_check PRIVATE ${target} zz_warnings)
  endif()
endfunction()
