# The read-only master database of the install folder: an empty SQLite file written by the build.
set(TOVINKA_MASTER_DB ${TOVINKA_BUILD_ASSETS}/tovinkaDB_Master.db)
add_custom_command(OUTPUT ${TOVINKA_MASTER_DB}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TOVINKA_BUILD_ASSETS}
    COMMAND make_master_db ${TOVINKA_MASTER_DB}
    DEPENDS make_master_db
    COMMENT "Writing the empty master database")
add_custom_target(master_db DEPENDS ${TOVINKA_MASTER_DB})
add_dependencies(tovinka master_db)
