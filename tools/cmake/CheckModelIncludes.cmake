# cmake -DLIST=model-files.txt -P CheckModelIncludes.cmake (one model source or header a line)
# Fails naming every model file that includes a header of drawing, sound, the backends or Main.
set(FORBIDDEN
    "<cairo" "<pango" "<SDL" "\"Main\\.h\""
    "\"platform/(render|audio|runner|desktop|sdk)/"
    "\"platform/art/(ArtLibrary\\.h|painters/)" "\"platform/display/Bitmap(Data)?\\.h\""
    "\"lib/BitmapDataMaster\\.h\"" "\"scenes/[^I]" "\"scenes/I[^F]")
set(faults "")
file(STRINGS ${LIST} FILES)
foreach(file ${FILES})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${includes})
        foreach(pattern ${FORBIDDEN})
            if(line MATCHES "${pattern}")
                string(APPEND faults "\n  ${file}: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()
if(faults)
    message(FATAL_ERROR "The model includes drawing or shell headers:${faults}")
endif()
