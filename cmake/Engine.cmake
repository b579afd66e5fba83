# The engine library, tarnivel_engine, and what other projects get of it: its headers under
# include/tarnivel/, the library, its data (the shaders and the font) and the CMake package
# Tarnivel (find_package(Tarnivel 0.2) gives Tarnivel::engine). Included by the top-level
# CMakeLists.txt, which lists the sources.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The engine's headers as its users include them ("render/GHandler.h"): render/, gui/, services/
# and the engine's part of app/.
file(GLOB ENGINE_HEADERS RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/render/*.h ${CMAKE_SOURCE_DIR}/gui/*.h ${CMAKE_SOURCE_DIR}/services/*.h)
list(APPEND ENGINE_HEADERS ${APP_HEADERS})
# What the engine reads at start-up: the shader programs and the font.
set(ENGINE_DATA data/Vert.shader data/Frag.shader data/Post.shader data/Font.png data/Font.txt)

# An include folder in the build that holds links to those headers only: whoever builds on the
# engine in this tree (the engine itself, the tour, the engine's tests) cannot reach a header
# of the game.
function(tarnivel_include_tree tree)
    file(REMOVE_RECURSE ${tree})
    foreach(header ${ARGN})
        get_filename_component(folder ${tree}/${header} DIRECTORY)
        file(MAKE_DIRECTORY ${folder})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${header} ${tree}/${header} SYMBOLIC COPY_ON_ERROR)
    endforeach()
endfunction()
set(ENGINE_INCLUDE_TREE ${CMAKE_BINARY_DIR}/include/engine)
tarnivel_include_tree(${ENGINE_INCLUDE_TREE} ${ENGINE_HEADERS})

add_library(tarnivel_engine STATIC ${APP_SOURCES} ${RENDER_SOURCES} ${GUI_SOURCES}
    ${SERVICES_SOURCES})
add_library(Tarnivel::engine ALIAS tarnivel_engine)
set_target_properties(tarnivel_engine PROPERTIES EXPORT_NAME engine)
target_include_directories(tarnivel_engine PUBLIC
    $<BUILD_INTERFACE:${ENGINE_INCLUDE_TREE}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/tarnivel>)
target_include_directories(tarnivel_engine SYSTEM PUBLIC $<BUILD_INTERFACE:${GLM_INCLUDE_DIR}>)
target_compile_definitions(tarnivel_engine PUBLIC GLM_FORCE_CTOR_INIT)
target_link_libraries(tarnivel_engine PUBLIC
    sfml-graphics sfml-window sfml-system sfml-audio sfml-network
    GLEW::GLEW ${PLATFORM_LIBRARIES} $<INSTALL_INTERFACE:glm::glm> ${CMAKE_DL_LIBS})
tarnivel_warnings(tarnivel_engine)

# cmake --install BUILD --component engine --prefix PREFIX. Left out of a plain install and of
# the game's packages, which hold the game alone.
set(TARNIVEL_INSTALL_ENGINE_DATA_DIR ${CMAKE_INSTALL_DATADIR}/tarnivel-engine)
set(TARNIVEL_INSTALL_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Tarnivel)
foreach(header ${ENGINE_HEADERS})
    get_filename_component(folder ${header} DIRECTORY)
    install(FILES ${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tarnivel/${folder}
            COMPONENT engine EXCLUDE_FROM_ALL)
endforeach()
install(TARGETS tarnivel_engine EXPORT TarnivelTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT engine EXCLUDE_FROM_ALL)
install(FILES ${ENGINE_DATA} DESTINATION ${TARNIVEL_INSTALL_ENGINE_DATA_DIR}
        COMPONENT engine EXCLUDE_FROM_ALL)
install(EXPORT TarnivelTargets NAMESPACE Tarnivel:: DESTINATION ${TARNIVEL_INSTALL_PACKAGE_DIR}
        COMPONENT engine EXCLUDE_FROM_ALL)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/TarnivelConfig.cmake.in
    ${CMAKE_BINARY_DIR}/packaging/TarnivelConfig.cmake
    INSTALL_DESTINATION ${TARNIVEL_INSTALL_PACKAGE_DIR}
    PATH_VARS TARNIVEL_INSTALL_ENGINE_DATA_DIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/packaging/TarnivelConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/packaging/TarnivelConfig.cmake
              ${CMAKE_BINARY_DIR}/packaging/TarnivelConfigVersion.cmake
        DESTINATION ${TARNIVEL_INSTALL_PACKAGE_DIR} COMPONENT engine EXCLUDE_FROM_ALL)
