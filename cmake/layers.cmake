# The layers as the build knows them. Sources include each other by their folder from the
# source root ("engine/game.h"); that folder is reachable only through an include folder of
# its own, which a layer's libraries give to what links them. So a file can include a
# layer's headers only where its target links that layer, and an include that climbs a
# layer does not compile (tools/check_includes.py checks the same of the whole graph).
#
# morix_layer_headers(target folder): target exposes the headers under folder (a folder of
# the source root, such as engine or tests/support) to itself and to whatever links it.
function(morix_layer_headers target folder)
    set(root ${CMAKE_BINARY_DIR}/layers/${folder})
    # The include folder holds one link: <folder>, pointing at the source folder.
    set(link ${root}/${folder})
    if(NOT IS_SYMLINK ${link})
        get_filename_component(parent ${link} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${link} SYMBOLIC)
    endif()
    target_include_directories(${target} PUBLIC ${root})
endfunction()

# The project's own warnings, on the targets it defines and on no one else's; with
# MORIX_WERROR any of them fails the build, in those targets alone as well.
set(MORIX_WARNINGS -Wall -Wextra -Wpedantic)
if(MORIX_WERROR)
    list(APPEND MORIX_WARNINGS -Werror)
endif()

# Gives every target defined under dir (and its subfolders) the project's warnings.
function(morix_warn_own_targets dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            target_compile_options(${target} PRIVATE ${MORIX_WARNINGS})
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub ${subdirs})
        morix_warn_own_targets(${sub})
    endforeach()
endfunction()
