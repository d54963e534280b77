# Runs at install time: the bin link, the desktop entry and the desktop's caches, each file
# recorded in the manifest.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

function(morix_record file)
    set(files ${CMAKE_INSTALL_MANIFEST_FILES})
    list(APPEND files "${file}")
    set(CMAKE_INSTALL_MANIFEST_FILES ${files} PARENT_SCOPE)
endfunction()

# The link names the program relatively, so the tree can move as a whole.
file(MAKE_DIRECTORY "${root}/${MORIX_INSTALL_BINDIR}")
file(RELATIVE_PATH target "${CMAKE_INSTALL_PREFIX}/${MORIX_INSTALL_BINDIR}"
    "${CMAKE_INSTALL_PREFIX}/${MORIX_INSTALL_PROGRAMDIR}/morix")
file(CREATE_LINK "${target}" "${root}/${MORIX_INSTALL_BINDIR}/morix" SYMBOLIC)
morix_record("${root}/${MORIX_INSTALL_BINDIR}/morix")
message(STATUS "Installing: ${root}/${MORIX_INSTALL_BINDIR}/morix -> ${target}")
# In the system's own tree a game is found in /usr/games as well, as Debian asks of games.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    file(RELATIVE_PATH target "/usr/games" "/usr/${MORIX_INSTALL_PROGRAMDIR}/morix")
    file(MAKE_DIRECTORY "${root}/games")
    file(CREATE_LINK "${target}" "${root}/games/morix" SYMBOLIC)
    morix_record("${root}/games/morix")
    message(STATUS "Installing: ${root}/games/morix -> ${target}")
endif()

# Exec takes the program's full path, quoted and escaped as desktop entries require:
# inside double quotes the characters " ` $ and \ take a backslash, and the whole value
# then escapes each backslash once more; a literal % is written %%.
set(exec "${CMAKE_INSTALL_PREFIX}/${MORIX_INSTALL_BINDIR}/morix")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "\"" "\\\"" exec "${exec}")
string(REPLACE "`" "\\`" exec "${exec}")
string(REPLACE "$" "\\$" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
set(MORIX_DESKTOP_EXEC "\"${exec}\"")
set(data "${root}/${MORIX_INSTALL_DATADIR}")
set(desktop "${data}/applications/morix.desktop")
configure_file("${MORIX_DESKTOP_TEMPLATE}" "${desktop}" @ONLY)
morix_record("${desktop}")
message(STATUS "Installing: ${desktop}")

# The caches that let file managers open saved games with the game. A package leaves them
# to the system's triggers (DESTDIR is set then). Files that a tool makes anew go into the
# manifest, so that uninstalling takes them away again; the ones that were there already
# it only updates.
function(morix_update_cache tool folder)
    find_program(program ${tool} NO_CACHE)
    if(NOT program)
        message(STATUS "Not found: ${tool}; ${folder} is not updated")
        return()
    endif()
    file(GLOB_RECURSE before LIST_DIRECTORIES false "${folder}/*")
    execute_process(COMMAND "${program}" "${folder}" RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
    if(failed)
        message(STATUS "${tool} ${folder} failed")
    endif()
    file(GLOB_RECURSE after LIST_DIRECTORIES false "${folder}/*")
    set(files ${CMAKE_INSTALL_MANIFEST_FILES})
    foreach(file IN LISTS after)
        list(FIND before "${file}" old)
        list(FIND files "${file}" listed)
        if(old EQUAL -1 AND listed EQUAL -1)
            list(APPEND files "${file}")
        endif()
    endforeach()
    set(CMAKE_INSTALL_MANIFEST_FILES ${files} PARENT_SCOPE)
    message(STATUS "Updated: ${folder}")
endfunction()

if("$ENV{DESTDIR}" STREQUAL "")
    morix_update_cache(update-mime-database "${data}/mime")
    morix_update_cache(update-desktop-database "${data}/applications")
endif()
