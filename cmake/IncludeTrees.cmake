# The include folders of the build tree that keep every layer to what it may see (the desktop and
# the browser builds share them).

# The engine's two views of its headers. STACKSTEP_ENGINE_INCLUDE links the whole of engine/: the
# engine's own sources and tests build against it, and nothing of the game is in it.
# STACKSTEP_ENGINE_PUBLIC_INCLUDE links, file by file, every engine header outside an `internal/`
# folder: all that the game is shown, so that an include of a backend or implementation header
# from game code fails to build.
function(stackstep_engine_include_trees)
  set(full ${CMAKE_BINARY_DIR}/engine-include)
  file(MAKE_DIRECTORY ${full})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/engine ${full}/engine SYMBOLIC)

  set(public ${CMAKE_BINARY_DIR}/engine-public-include)
  # Made afresh, so that a header moved into internal/ does not stay reachable by its old link.
  file(REMOVE_RECURSE ${public})
  file(GLOB_RECURSE headers RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/engine/*.h)
  set(internal ${headers})
  list(FILTER internal INCLUDE REGEX "/internal/")
  list(FILTER headers EXCLUDE REGEX "/internal/")
  foreach(header ${headers})
    get_filename_component(folder ${public}/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${header} ${public}/${header} SYMBOLIC)
  endforeach()

  set(STACKSTEP_ENGINE_INCLUDE ${full} PARENT_SCOPE)
  set(STACKSTEP_ENGINE_PUBLIC_INCLUDE ${public} PARENT_SCOPE)
  set(STACKSTEP_ENGINE_PUBLIC_HEADERS ${headers} PARENT_SCOPE)
  set(STACKSTEP_ENGINE_INTERNAL_HEADERS ${internal} PARENT_SCOPE)
endfunction()

# The game's layers see only what they may include, as the engine does: each layer's include
# folder in the build tree holds links to the source folders below it and to its own, nothing
# else (the engine's public headers come with stackstep_engine).
function(stackstep_layer_include layer)
  set(dir ${CMAKE_BINARY_DIR}/layer-include/${layer})
  file(MAKE_DIRECTORY ${dir})
  # Links of an earlier configure go first (a layer that once saw all of game/ and now sees only
  # game/rules must not build its folder inside the linked source tree). REMOVE takes the link,
  # never what it points to.
  file(GLOB old_links ${dir}/*)
  foreach(link ${old_links})
    if(IS_SYMLINK ${link})
      file(REMOVE ${link})
    endif()
  endforeach()
  foreach(folder ${ARGN})
    # A folder inside another (game/rules) is linked on its own, without its parent's siblings.
    get_filename_component(parent ${dir}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${dir}/${folder} SYMBOLIC)
  endforeach()
  set(STACKSTEP_${layer}_INCLUDE ${dir} PARENT_SCOPE)
endfunction()
