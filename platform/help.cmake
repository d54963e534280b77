# The help viewer and the check-mark pictures of the settings menu.
add_library(morix_help STATIC
    ${CMAKE_CURRENT_LIST_DIR}/checkmarks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/helpviewer.cpp
)
target_include_directories(morix_help PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(morix_help PUBLIC Qt6::Widgets morix_engine PRIVATE morix_gdi)
