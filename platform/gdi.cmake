# GDI conventions on Qt: MulDiv, rectangles, ellipses, arcs, regions, colours.
add_library(morix_gdi STATIC
    ${CMAKE_CURRENT_LIST_DIR}/gdi.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi_ellipse.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi_region.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi.h
    ${CMAKE_CURRENT_LIST_DIR}/gdi_ellipse.h
    ${CMAKE_CURRENT_LIST_DIR}/gdi_rect.h
    ${CMAKE_CURRENT_LIST_DIR}/gdi_region.h
)
target_include_directories(morix_gdi PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(morix_gdi PUBLIC Qt6::Gui Qt6::Widgets morix_engine)
