# Runs at install time: the bin link and the desktop entry, both recorded in the manifest.
set(prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

file(MAKE_DIRECTORY "${prefix}/bin")
file(CREATE_LINK "../lib/morix/morix" "${prefix}/bin/morix" SYMBOLIC)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${prefix}/bin/morix")
message(STATUS "Installing: ${prefix}/bin/morix -> ../lib/morix/morix")

# Exec takes the program's full path, quoted and escaped as desktop entries require:
# inside double quotes the characters " ` $ and \ take a backslash, and the whole value
# then escapes each backslash once more; a literal % is written %%.
set(exec "${CMAKE_INSTALL_PREFIX}/bin/morix")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "\"" "\\\"" exec "${exec}")
string(REPLACE "`" "\\`" exec "${exec}")
string(REPLACE "$" "\\$" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
set(MORIX_DESKTOP_EXEC "\"${exec}\"")
set(desktop "${prefix}/share/applications/morix.desktop")
configure_file("${MORIX_DESKTOP_TEMPLATE}" "${desktop}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${desktop}")
message(STATUS "Installing: ${desktop}")
