# `make deb`: a Debian package made by CPack from the install rules above, for the prefix
# /usr. The shared libraries' packages come from dpkg-shlibdeps; the toolkit's X11 plugin
# is loaded at run time, so its package is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kamelindor")
set(CPACK_PACKAGE_CONTACT "${MORIX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "code-breaking board game for one player")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "The computer hides a row of four colours; you have ten rows to find it.\n\
Each scored row tells you how close you came with black and white pegs.\n\
Games can be saved and opened again, and the palette of six colours is\n\
chosen out of sixteen. The game speaks Czech.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
# The install rules write the entry's Exec for /usr, and only the files go to the package.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${MORIX_HOMEPAGE}")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The install rules' own components: everything is the one package.
set(CPACK_DEB_COMPONENT_INSTALL OFF)
# Everything but the player's build of the program, and the packaged build in its place.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/"
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};package;/")
include(CPack)
