# Removes copied asset files whose source was deleted, so a build folder never serves stale art
# (the catalogue refuses a symbol defined twice). Generated folders (sound, the master database)
# are left alone: only folders that exist in the source are pruned.
# Usage: cmake -DSOURCE_DIR=<assets> -DBUILD_DIR=<build assets> -P PruneAssets.cmake
file(GLOB source_folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
foreach(folder ${source_folders})
    if(NOT IS_DIRECTORY ${SOURCE_DIR}/${folder} OR NOT IS_DIRECTORY ${BUILD_DIR}/${folder})
        continue()
    endif()
    file(GLOB_RECURSE copied RELATIVE ${BUILD_DIR} ${BUILD_DIR}/${folder}/*)
    foreach(file ${copied})
        if(NOT EXISTS ${SOURCE_DIR}/${file})
            message(STATUS "Removing stale asset ${file}")
            file(REMOVE ${BUILD_DIR}/${file})
        endif()
    endforeach()
endforeach()
