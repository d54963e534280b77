# Installing MORIX as a desktop program:
#   PREFIX/lib/morix/      the executable and morix.hlp; morix.ini is written here too,
#                          so the folder belongs to the player
#   PREFIX/bin/morix       a link to the executable
#   PREFIX/share/applications/morix.desktop
#   PREFIX/share/icons/hicolor/32x32/apps/morix.png
# Every installed file is listed in install_manifest.txt, which `make uninstall` removes;
# the player's morix.ini and saved games are not in it.

add_executable(icon_png ${CMAKE_CURRENT_LIST_DIR}/icon_png.cpp)
target_link_libraries(icon_png PRIVATE morix_icon)
set(MORIX_ICON_PNG ${CMAKE_BINARY_DIR}/share/morix.png)
add_custom_command(OUTPUT ${MORIX_ICON_PNG}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/share
    COMMAND icon_png ${MORIX_ICON_PNG}
    DEPENDS icon_png
    COMMENT "Writing the icon for the desktop")
add_custom_target(morix_icon_png ALL DEPENDS ${MORIX_ICON_PNG})

install(TARGETS morix RUNTIME DESTINATION lib/morix)
install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/morix.hlp DESTINATION lib/morix)
install(FILES ${MORIX_ICON_PNG} DESTINATION share/icons/hicolor/32x32/apps)

# The link and the desktop entry name the prefix chosen at install time.
install(CODE "set(MORIX_DESKTOP_TEMPLATE \"${CMAKE_CURRENT_LIST_DIR}/morix.desktop.in\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/install_links.cmake)
