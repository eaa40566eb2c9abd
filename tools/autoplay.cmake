# The developers' auto-play runner, in developer builds only.
if(TOVINKA_DEVELOPER)
    file(GLOB AUTOPLAY_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/autoplay/*.cpp)
    add_executable(tovinka-autoplay ${AUTOPLAY_SOURCES} $<TARGET_OBJECTS:tovinka_leak_suppressions>)
    target_include_directories(tovinka-autoplay PRIVATE ${CMAKE_SOURCE_DIR}/tools)
    target_link_libraries(tovinka-autoplay PRIVATE tovinka_game)
    add_dependencies(tovinka-autoplay assets)
endif()
