# The layers' include folders.
#
# The code spells every include from src/ ("console/Screen.h", "hosts/posix/SteadyClock.h"), yet no
# target has src/ on its include path: each layer gets a folder of its own in the build tree
# holding links to its own headers, under the same names, and hands that folder on to whatever
# links it. A layer thus finds the headers of the layers it links and no others: an include of
# any other header fails to compile.

set(ZZ_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)
set(ZZ_HEADER_CHECK_ROOT ${CMAKE_BINARY_DIR}/header-check)
set_property(GLOBAL PROPERTY ZZ_GIVEN_HEADERS "")
# The links and the header-check units this configure wants. Those already there are left as
# they are, so that a configure makes the build compile nothing again; what is there and no
# longer wanted (a header moved or removed) goes once every layer has been read.
set_property(GLOBAL PROPERTY ZZ_LAYER_FILES "")

function(zz_remove_stale_layer_files)
  get_property(wanted GLOBAL PROPERTY ZZ_LAYER_FILES)
  file(GLOB_RECURSE present LIST_DIRECTORIES false ${ZZ_INCLUDE_ROOT}/* ${ZZ_HEADER_CHECK_ROOT}/*)
  foreach(file IN LISTS present)
    if(NOT file IN_LIST wanted)
      file(REMOVE ${file})
    endif()
  endforeach()
endfunction()
cmake_language(DEFER CALL zz_remove_stale_layer_files)

# zz_header_link(<header> <link>)
# A link at <link> to <header>, made only where it is missing or leads elsewhere.
function(zz_header_link header link)
  set(leads_to "")
  if(IS_SYMLINK ${link})
    file(READ_SYMLINK ${link} leads_to)
  endif()
  if(NOT leads_to STREQUAL header)
    file(CREATE_LINK ${header} ${link} SYMBOLIC)
  endif()
  set_property(GLOBAL APPEND PROPERTY ZZ_LAYER_FILES ${link})
endfunction()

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
    zz_header_link(${source}/${header} ${root}/${folder}/${header})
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
      set(unit ${ZZ_HEADER_CHECK_ROOT}/${target}/${header}.cpp)
      # Written only when its text changes: a unit rewritten would be compiled again.
      file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${folder}/${header}\"\n")
      set_property(GLOBAL APPEND PROPERTY ZZ_LAYER_FILES ${unit})
      list(APPEND units ${unit})
    endforeach()
    add_library(${target}_header_check OBJECT ${units})
    target_link_libraries(${target}_header_check PRIVATE ${target} zz_warnings)
  endif()
endfunction()
