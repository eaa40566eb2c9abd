# The transfer server answers HTTP with cpp-httplib; its classes live in tools/transfer_server/.
file(GLOB TRANSFER_SERVER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/transfer_server/*.cpp)
target_sources(tovinka-transfer-server PRIVATE ${TRANSFER_SERVER_SOURCES})
target_include_directories(tovinka-transfer-server PRIVATE ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(tovinka-transfer-server PRIVATE PkgConfig::HTTPLIB)
