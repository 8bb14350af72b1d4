# The assets as the programs find them: at METEORS_ASSETS_FROM_PROGRAM from their own folder,
# installed or in the build tree, so that a program runs from either with no path of this
# machine built in.
#
#   METEORS_STAGED_ASSETS  the build tree's assets folder: links to the source's files, and the
#                          sounds the synthesizer writes (tools/)
#   meteors_test_assets    interface target giving tests and benchmarks METEORS_ASSETS_DIR, that
#                          folder
#
# The install copies what the player's program reads: no development scene and no note for
# developers.

set(source_assets "${PROJECT_SOURCE_DIR}/assets")
set(installed_assets "${CMAKE_INSTALL_DATADIR}/meteors")

cmake_path(RELATIVE_PATH CMAKE_INSTALL_FULL_DATADIR BASE_DIRECTORY "${CMAKE_INSTALL_FULL_BINDIR}"
           OUTPUT_VARIABLE METEORS_ASSETS_FROM_PROGRAM)
cmake_path(APPEND METEORS_ASSETS_FROM_PROGRAM meteors)
# The programs are built in <build>/src.
cmake_path(ABSOLUTE_PATH METEORS_ASSETS_FROM_PROGRAM BASE_DIRECTORY "${PROJECT_BINARY_DIR}/src"
           NORMALIZE OUTPUT_VARIABLE METEORS_STAGED_ASSETS)

# An older build wrote the sounds into the source folder: those are not the source's.
file(GLOB asset_entries CONFIGURE_DEPENDS RELATIVE "${source_assets}" "${source_assets}/*")
list(REMOVE_ITEM asset_entries sounds)
file(MAKE_DIRECTORY "${METEORS_STAGED_ASSETS}")
foreach(entry IN LISTS asset_entries)
  file(CREATE_LINK "${source_assets}/${entry}" "${METEORS_STAGED_ASSETS}/${entry}" SYMBOLIC)
endforeach()

add_library(meteors_test_assets INTERFACE)
target_compile_definitions(meteors_test_assets INTERFACE
                           METEORS_ASSETS_DIR="${METEORS_STAGED_ASSETS}")

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source_assets}/project.json")
file(READ "${source_assets}/project.json" project)
string(JSON development_count ERROR_VARIABLE no_development LENGTH "${project}"
       developmentScenes)
set(excluded PATTERN "*.md" EXCLUDE)
if(NOT no_development)
  math(EXPR last "${development_count} - 1")
  foreach(i RANGE ${last})
    string(JSON scene GET "${project}" developmentScenes ${i})
    list(APPEND excluded REGEX "/scenes/${scene}\\.json$" EXCLUDE)
  endforeach()
  string(JSON project REMOVE "${project}" developmentScenes)
endif()
set(player_project "${PROJECT_BINARY_DIR}/player/project.json")
file(CONFIGURE OUTPUT "${player_project}" CONTENT "${project}\n" @ONLY)

list(REMOVE_ITEM asset_entries project.json)
foreach(entry IN LISTS asset_entries)
  if(IS_DIRECTORY "${source_assets}/${entry}")
    install(DIRECTORY "${source_assets}/${entry}" DESTINATION "${installed_assets}" ${excluded})
  else()
    install(FILES "${source_assets}/${entry}" DESTINATION "${installed_assets}")
  endif()
endforeach()
install(FILES "${player_project}" DESTINATION "${installed_assets}")
install(DIRECTORY "${METEORS_STAGED_ASSETS}/sounds" DESTINATION "${installed_assets}")
