# The transfer server answers HTTP with cpp-httplib.
target_link_libraries(tovinka-transfer-server PRIVATE PkgConfig::HTTPLIB)
