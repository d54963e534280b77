# The class library's stand-ins that the windows are built from: message boxes and file
# dialogs behind the prompter, the default error handler, grids, swatches, panels, images,
# the piece pictures and the painting cursor.
add_library(morix_platform STATIC
    ${CMAKE_CURRENT_LIST_DIR}/application.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cursors.cpp
    ${CMAKE_CURRENT_LIST_DIR}/drawgrid.cpp
    ${CMAKE_CURRENT_LIST_DIR}/errorhandler.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fonts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image.cpp
    ${CMAKE_CURRENT_LIST_DIR}/panel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/piecepictures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qtprompter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scriptedprompter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/statictext.cpp
    ${CMAKE_CURRENT_LIST_DIR}/application.h
    ${CMAKE_CURRENT_LIST_DIR}/drawgrid.h
    ${CMAKE_CURRENT_LIST_DIR}/fonts.h
    ${CMAKE_CURRENT_LIST_DIR}/image.h
    ${CMAKE_CURRENT_LIST_DIR}/panel.h
    ${CMAKE_CURRENT_LIST_DIR}/statictext.h
)
target_include_directories(morix_platform PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(morix_platform PUBLIC Qt6::Widgets morix_gdi morix_engine)
