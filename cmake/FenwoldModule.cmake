# fenwold_library(NAME DIRS dir... [LIBS lib...])
# A static library made of every .cpp under the given folders (relative to the caller),
# so adding a class is adding its two files.
function(fenwold_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# fenwold_platform_module(FOLDER [USES folder...] [LIBS lib...])
# The target fenwold_platform_FOLDER, made of every .cpp in platform/FOLDER. USES names the
# platform folders it includes directly; scripts/check_layers.sh reads these lines and fails
# on an include of any other folder, so keep each call on one line.
#
# With FRONT_END the folder is a front end (platform/desktop): it is never part of the
# runtime the headless game and its tests link; its own CMakeLists.txt builds its parts as
# targets of their own, each only where its packages are. USES and LIBS still tell the
# layering check what its files may include.
function(fenwold_platform_module folder)
  cmake_parse_arguments(ARG "FRONT_END" "" "USES;LIBS" ${ARGN})
  if(ARG_FRONT_END)
    add_subdirectory(${folder})
    return()
  endif()
  set(name fenwold_platform_${folder})
  set(deps)
  foreach(used IN LISTS ARG_USES)
    list(APPEND deps fenwold_platform_${used})
  endforeach()
  fenwold_library(${name} DIRS ${folder} LIBS ${deps} ${ARG_LIBS})
  set_property(GLOBAL APPEND PROPERTY FENWOLD_PLATFORM_TARGETS ${name})
endfunction()

# fenwold_game_module(FOLDER [USES folder...] [LIBS lib...])
# The target fenwold_game_FOLDER, made of every .cpp in game/FOLDER, on the runtime targets
# of FENWOLD_GAME_RUNTIME. USES names the game folders it includes directly, each declared
# above it; scripts/check_layers.sh reads these lines as it reads the runtime's.
function(fenwold_game_module folder)
  cmake_parse_arguments(ARG "" "" "USES;LIBS" ${ARGN})
  set(name fenwold_game_${folder})
  set(deps)
  foreach(used IN LISTS ARG_USES)
    list(APPEND deps fenwold_game_${used})
  endforeach()
  fenwold_library(${name} DIRS ${folder} LIBS ${deps} ${FENWOLD_GAME_RUNTIME} ${ARG_LIBS})
  set_property(GLOBAL APPEND PROPERTY FENWOLD_GAME_TARGETS ${name})
endfunction()
