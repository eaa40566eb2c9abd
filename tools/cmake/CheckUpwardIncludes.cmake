# cmake -DSOURCE_DIR=src/game -P CheckUpwardIncludes.cmake
# Scenes and popups sit on top of the game's shared folders; a shared folder that reaches up into a
# scene's header would tie every user of that folder to the scene. Fails naming every such include.
# The observer interfaces (scenes/IF*.h) are headers the model implements and stay allowed.
set(SHARED_FOLDERS common constant interfaces lib utilities system native data)
set(faults "")
foreach(folder ${SHARED_FOLDERS})
    file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
    foreach(file ${files})
        file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"scenes/")
        foreach(line ${includes})
            if(NOT line MATCHES "\"scenes/IF[A-Za-z]*\\.h\"")
                file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
                string(APPEND faults "\n  ${rel}: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()
if(faults)
    message(FATAL_ERROR "Shared game folders include scene headers:${faults}")
endif()
