# The version information: an object file whose only content is the ".morix_version" section.
# Linking morix_version_data into an executable gives the about box something to read.
# The numbers come from the project's version, so there is one place to change them.
add_library(morix_version_data OBJECT ${CMAKE_CURRENT_LIST_DIR}/versiondata.cpp)
target_include_directories(morix_version_data PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(morix_version_data PRIVATE
    MORIX_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
    MORIX_VERSION_MINOR=${PROJECT_VERSION_MINOR}
    MORIX_VERSION_PATCH=${PROJECT_VERSION_PATCH}
    MORIX_VERSION_TWEAK=${PROJECT_VERSION_TWEAK}
    MORIX_FILE_VERSION_TEXT="${PROJECT_VERSION}"
    MORIX_PRODUCT_VERSION_TEXT="${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
