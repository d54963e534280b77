# The help document, written as HTML, goes beside the executables as morix.hlp,
# which is where the program looks for it.
set(MORIX_HELP_SOURCE ${CMAKE_CURRENT_LIST_DIR}/morix.html)
set(MORIX_HELP_FILE ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/morix.hlp)
add_custom_command(
    OUTPUT ${MORIX_HELP_FILE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${MORIX_HELP_SOURCE} ${MORIX_HELP_FILE}
    DEPENDS ${MORIX_HELP_SOURCE}
    COMMENT "Installing the help document as morix.hlp"
    VERBATIM)
add_custom_target(morix_help_file ALL DEPENDS ${MORIX_HELP_FILE})
