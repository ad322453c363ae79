# The wall between the engine and the game, held by the compiler's include paths.

# gh_include_root(VAR NAME BASE PART...): makes ${CMAKE_BINARY_DIR}/include-roots/NAME, an include
# root that holds the headers of BASE/PART... (a folder, or one header) and nothing else, and sets
# VAR to it. Each header
# is a link of its own inside real folders: a link to a whole folder would let "engine/../mission/x.h"
# lead back into the source tree. Made anew at each configure; the globs make a new header rerun it.
function(gh_include_root var name base)
  set(root ${CMAKE_BINARY_DIR}/include-roots/${name})
  file(REMOVE_RECURSE ${root})
  foreach(part ${ARGN})
    if(IS_DIRECTORY ${base}/${part})
      file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${base} ${base}/${part}/*.h ${base}/${part}/*.hpp)
    else()
      set(headers ${part})
    endif()
    foreach(header ${headers})
      get_filename_component(dir ${root}/${header} DIRECTORY)
      file(MAKE_DIRECTORY ${dir})
      file(CREATE_LINK ${base}/${header} ${root}/${header} SYMBOLIC)
    endforeach()
  endforeach()
  set(${var} ${root} PARENT_SCOPE)
endfunction()

# gh_library_poison(VAR [BARE_AND_PREFIXED dir...] [PREFIXED dir...]): makes an include root of
# headers that stop the compile with an #error, one for every header of the libraries the engine is
# built on, and sets VAR to it. A header of a BARE_AND_PREFIXED folder (/usr/include/SDL2) is
# poisoned under both names the engine could use for it (<SDL.h>, <SDL2/SDL.h>); one of a PREFIXED
# folder (/usr/include/nlohmann) under its folder's name only (<nlohmann/json.hpp>).
function(gh_library_poison var)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "BARE_AND_PREFIXED;PREFIXED")
  set(root ${CMAKE_BINARY_DIR}/include-roots/library-poison)
  set(names)
  foreach(dir ${arg_BARE_AND_PREFIXED} ${arg_PREFIXED})
    get_filename_component(folder ${dir} NAME)
    file(GLOB_RECURSE headers RELATIVE ${dir} ${dir}/*.h ${dir}/*.hpp)
    foreach(header ${headers})
      list(APPEND names ${folder}/${header})
      if(dir IN_LIST arg_BARE_AND_PREFIXED)
        list(APPEND names ${header})
      endif()
    endforeach()
  endforeach()
  foreach(header ${names})
    set(GH_POISONED_HEADER ${header})
    file(CONFIGURE OUTPUT ${root}/${header} @ONLY CONTENT
         "#error \"<@GH_POISONED_HEADER@> is a library of the engine's: game code reaches it only through src/engine/\"\n")
  endforeach()
  set(${var} ${root} PARENT_SCOPE)
endfunction()
