# Runs at install time: the program's link, the desktop entry, the older install's names
# and the desktop's caches, each file written recorded in the manifest.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

function(morix_record file)
    set(files ${CMAKE_INSTALL_MANIFEST_FILES})
    list(APPEND files "${file}")
    set(CMAKE_INSTALL_MANIFEST_FILES ${files} PARENT_SCOPE)
endfunction()

# The link names the program relatively, so the tree can move as a whole.
file(MAKE_DIRECTORY "${root}/${MORIX_INSTALL_LINKDIR}")
file(RELATIVE_PATH target "${CMAKE_INSTALL_PREFIX}/${MORIX_INSTALL_LINKDIR}"
    "${CMAKE_INSTALL_PREFIX}/${MORIX_INSTALL_PROGRAMDIR}/morix")
file(CREATE_LINK "${target}" "${root}/${MORIX_INSTALL_LINKDIR}/morix" SYMBOLIC)
morix_record("${root}/${MORIX_INSTALL_LINKDIR}/morix")
message(STATUS "Installing: ${root}/${MORIX_INSTALL_LINKDIR}/morix -> ${target}")

# Exec takes the program's full path, quoted and escaped as desktop entries require:
# inside double quotes the characters " ` $ and \ take a backslash, and the whole value
# then escapes each backslash once more; a literal % is written %%.
set(exec "${CMAKE_INSTALL_PREFIX}/${MORIX_INSTALL_LINKDIR}/morix")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "\"" "\\\"" exec "${exec}")
string(REPLACE "`" "\\`" exec "${exec}")
string(REPLACE "$" "\\$" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
set(MORIX_DESKTOP_EXEC "\"${exec}\"")
set(data "${root}/${MORIX_INSTALL_DATADIR}")
set(desktop "${data}/applications/${MORIX_APP_ID}.desktop")
configure_file("${MORIX_DESKTOP_TEMPLATE}" "${desktop}" @ONLY)
morix_record("${desktop}")
message(STATUS "Installing: ${desktop}")

# An older install named its desktop files "morix": its entry, its icons and its MIME type
# go, so that menus and file managers do not show the game twice. They are known as ours by
# what only this game writes: the entry's command (the same link as now) and the saved
# games' type; a file of another program under such a name stays.
function(morix_remove_old file)
    file(REMOVE "${file}")
    message(STATUS "Removed the older install's ${file}")
endfunction()
set(old_entry "${data}/applications/morix.desktop")
set(old_mime "${data}/mime/packages/morix.xml")
set(older_install FALSE)
if(EXISTS "${old_entry}")
    file(STRINGS "${old_entry}" old_exec REGEX "^Exec=")
    if(old_exec STREQUAL "Exec=${MORIX_DESKTOP_EXEC} %f")
        morix_remove_old("${old_entry}")
        set(older_install TRUE)
    endif()
endif()
if(EXISTS "${old_mime}")
    file(STRINGS "${old_mime}" old_type REGEX "<mime-type type=\"application/x-morix-game\">")
    if(old_type)
        morix_remove_old("${old_mime}")
        set(older_install TRUE)
    endif()
endif()
if(older_install)
    foreach(size ${MORIX_ICON_SIZES})
        set(old_icon "${data}/icons/hicolor/${size}x${size}/apps/morix.png")
        if(EXISTS "${old_icon}")
            morix_remove_old("${old_icon}")
        endif()
    endforeach()
endif()

# The caches that let file managers open saved games with the game. A package leaves them
# to the system's triggers (DESTDIR is set then). Files that a tool makes anew go into the
# manifest, so that uninstalling takes them away again; the ones that were there already
# it only updates.
function(morix_update_cache tool folder)
    # Further arguments go to the tool before the folder.
    find_program(program ${tool} NO_CACHE)
    if(NOT program)
        message(STATUS "Not found: ${tool}; ${folder} is not updated")
        return()
    endif()
    file(GLOB_RECURSE before LIST_DIRECTORIES false "${folder}/*")
    execute_process(COMMAND "${program}" ${ARGN} "${folder}" RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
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
    # An icon theme's cache, where there is one, would hide the new icons' names.
    if(EXISTS "${data}/icons/hicolor/icon-theme.cache")
        morix_update_cache(gtk-update-icon-cache "${data}/icons/hicolor" -q -t -f)
    endif()
endif()
