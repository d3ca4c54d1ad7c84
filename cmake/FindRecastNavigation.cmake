# Debian's librecast-dev ships no CMake or pkg-config file: find the headers and the four
# libraries by hand and give each an imported target, RecastNavigation::Recast and so on.
find_path(RecastNavigation_INCLUDE_DIR recastnavigation/Recast.h)
set(_rn_libs Recast Detour DetourCrowd DetourTileCache)
set(_rn_vars RecastNavigation_INCLUDE_DIR)
foreach(lib IN LISTS _rn_libs)
  find_library(RecastNavigation_${lib}_LIBRARY NAMES ${lib})
  list(APPEND _rn_vars RecastNavigation_${lib}_LIBRARY)
endforeach()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(RecastNavigation REQUIRED_VARS ${_rn_vars})

if(RecastNavigation_FOUND)
  foreach(lib IN LISTS _rn_libs)
    if(NOT TARGET RecastNavigation::${lib})
      add_library(RecastNavigation::${lib} UNKNOWN IMPORTED)
      set_target_properties(RecastNavigation::${lib} PROPERTIES
        IMPORTED_LOCATION "${RecastNavigation_${lib}_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${RecastNavigation_INCLUDE_DIR}/recastnavigation")
    endif()
  endforeach()
  set_property(TARGET RecastNavigation::Detour APPEND PROPERTY INTERFACE_LINK_LIBRARIES RecastNavigation::Recast)
  set_property(TARGET RecastNavigation::DetourCrowd APPEND PROPERTY INTERFACE_LINK_LIBRARIES RecastNavigation::Detour)
  set_property(TARGET RecastNavigation::DetourTileCache APPEND PROPERTY INTERFACE_LINK_LIBRARIES RecastNavigation::Detour)
endif()
mark_as_advanced(${_rn_vars})
