# MAINICON: the pixel table of the program's icon (an XPM, which is C as well) and the
# library that turns it into the window and application icon.
add_library(morix_icon STATIC ${CMAKE_CURRENT_LIST_DIR}/mainicon.cpp)
target_include_directories(morix_icon PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(morix_icon PUBLIC Qt6::Gui)

# The same picture beside the program, for desktop entries that name an icon file.
configure_file(${CMAKE_CURRENT_LIST_DIR}/morix.xpm ${CMAKE_BINARY_DIR}/bin/morix.xpm COPYONLY)
