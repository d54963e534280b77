# Installing MORIX as a desktop program (the folders by GNUInstallDirs, under the prefix).
# Every desktop file is named by the application id, cz.kamelindor.morix:
#   lib/morix/             the executable and morix.hlp; morix.ini is kept here while the
#                          player may write the folder, else in ~/.config/morix (always
#                          there for the package's build of the executable)
#   bin/morix              a link to the executable; games/morix instead for the package
#   share/applications/cz.kamelindor.morix.desktop
#   share/metainfo/cz.kamelindor.morix.metainfo.xml
#   share/icons/hicolor/NxN/apps/cz.kamelindor.morix.png, from the 32 x 32 icon pixel by pixel
#   share/mime/packages/cz.kamelindor.morix.xml, the type of the saved games (*.mx)
#   share/man/man6/morix.6.gz (English), share/man/cs/man6/morix.6.gz (Czech)
#   share/doc/morix/copyright and changelog.gz (the package's own tools install these)
# Every installed file is listed in install_manifest.txt, which `make uninstall` removes;
# the player's morix.ini and saved games are not in it.
include(GNUInstallDirs)

# The Debian package (debian/rules) installs the build of the program that never writes its
# own folder, and links it from games/ as Debian's games policy asks; its documentation
# comes from debian/ through the package's own tools.
option(MORIX_PACKAGED "Install the system package's build of the program, linked from games/" OFF)

# A program folder of its own rather than the library folder, which Debian splits by
# architecture: the program looks for morix.hlp beside itself.
set(MORIX_INSTALL_PROGRAMDIR "lib/morix" CACHE STRING
    "Folder of the executable and its help, relative to the prefix")
if(MORIX_PACKAGED)
    set(MORIX_INSTALL_LINKDIR games)
else()
    set(MORIX_INSTALL_LINKDIR ${CMAKE_INSTALL_BINDIR})
endif()
# Where the project is published; the defaults hold places to fill in.
set(MORIX_HOMEPAGE "https://morix.example.org/" CACHE STRING "The game's home page")
set(MORIX_SCREENSHOT_URL "${MORIX_HOMEPAGE}screenshot.png" CACHE STRING
    "Where the metainfo's screenshot is published (docs/screenshot.png)")

# The icon theme's sizes, each made from the 32 x 32 icon at build time, so that the XPM
# table stays the one picture to change.
set(MORIX_ICON_SIZES 16 22 24 32 48 64 128 256)
add_executable(icon_png ${CMAKE_CURRENT_LIST_DIR}/icon_png.cpp)
target_link_libraries(icon_png PRIVATE morix_icon)
set(icon_files)
foreach(size ${MORIX_ICON_SIZES})
    set(png ${CMAKE_BINARY_DIR}/share/icons/${size}x${size}/${MORIX_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/share/icons/${size}x${size}
        COMMAND icon_png ${png} ${size}
        DEPENDS icon_png
        COMMENT "Writing the ${size} x ${size} icon for the desktop"
        VERBATIM)
    list(APPEND icon_files ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Manual pages and the changelog go compressed, without a time stamp.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
set(MORIX_MAN_PAGE ${CMAKE_BINARY_DIR}/share/man/morix.6.gz)
set(MORIX_MAN_PAGE_CS ${CMAKE_BINARY_DIR}/share/man/cs/morix.6.gz)
set(MORIX_CHANGELOG ${CMAKE_BINARY_DIR}/share/changelog.gz)
add_custom_command(OUTPUT ${MORIX_MAN_PAGE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/share/man
    COMMAND ${GZIP_EXECUTABLE} -9nc ${CMAKE_CURRENT_LIST_DIR}/morix.6 > ${MORIX_MAN_PAGE}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/morix.6
    COMMENT "Compressing the manual page")
add_custom_command(OUTPUT ${MORIX_MAN_PAGE_CS}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/share/man/cs
    COMMAND ${GZIP_EXECUTABLE} -9nc ${CMAKE_CURRENT_LIST_DIR}/morix.cs.6 > ${MORIX_MAN_PAGE_CS}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/morix.cs.6
    COMMENT "Compressing the Czech manual page")
add_custom_command(OUTPUT ${MORIX_CHANGELOG}
    COMMAND ${GZIP_EXECUTABLE} -9nc ${PROJECT_SOURCE_DIR}/debian/changelog > ${MORIX_CHANGELOG}
    DEPENDS ${PROJECT_SOURCE_DIR}/debian/changelog
    COMMENT "Compressing the changelog")
add_custom_target(morix_desktop_files ALL
    DEPENDS ${icon_files} ${MORIX_MAN_PAGE} ${MORIX_MAN_PAGE_CS} ${MORIX_CHANGELOG})

set(MORIX_METAINFO ${CMAKE_BINARY_DIR}/share/${MORIX_APP_ID}.metainfo.xml)
configure_file(${CMAKE_CURRENT_LIST_DIR}/${MORIX_APP_ID}.metainfo.xml.in ${MORIX_METAINFO} @ONLY)

# `make install` puts the player's build in place, the package the packaged one.
if(MORIX_PACKAGED)
    install(TARGETS morix_packaged RUNTIME DESTINATION ${MORIX_INSTALL_PROGRAMDIR})
else()
    install(TARGETS morix RUNTIME DESTINATION ${MORIX_INSTALL_PROGRAMDIR})
    install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright ${MORIX_CHANGELOG}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/morix.hlp DESTINATION ${MORIX_INSTALL_PROGRAMDIR})
install(FILES ${MORIX_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${MORIX_APP_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${MORIX_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${MORIX_MAN_PAGE_CS} DESTINATION ${CMAKE_INSTALL_MANDIR}/cs/man6)

# The link, the desktop entry (which name the prefix chosen at install time), what an older
# install left under the names of before, and the desktop's caches, all recorded in the
# manifest.
install(CODE "
    set(MORIX_APP_ID \"${MORIX_APP_ID}\")
    set(MORIX_DESKTOP_TEMPLATE \"${CMAKE_CURRENT_LIST_DIR}/${MORIX_APP_ID}.desktop.in\")
    set(MORIX_INSTALL_PROGRAMDIR \"${MORIX_INSTALL_PROGRAMDIR}\")
    set(MORIX_INSTALL_LINKDIR \"${MORIX_INSTALL_LINKDIR}\")
    set(MORIX_INSTALL_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
    set(MORIX_ICON_SIZES \"${MORIX_ICON_SIZES}\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/install_links.cmake)
