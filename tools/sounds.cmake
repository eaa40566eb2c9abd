# Placeholder sounds: generate_sounds writes one WAV per sound name into the build's assets/sound/.
# The stamp lives in that folder, so deleting the folder brings the sounds back at the next build.
# The generator is standalone: without the game library, platform tests need not wait for game code.
set_property(TARGET generate_sounds PROPERTY LINK_LIBRARIES "")
set(TOVINKA_SOUND_DIR ${TOVINKA_BUILD_ASSETS}/sound)
set(TOVINKA_SOUND_STAMP ${TOVINKA_SOUND_DIR}/.generated)
add_custom_command(
    OUTPUT ${TOVINKA_SOUND_STAMP}
    COMMAND generate_sounds ${TOVINKA_SOUND_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${TOVINKA_SOUND_STAMP}
    DEPENDS generate_sounds
    COMMENT "Generating placeholder sounds")
add_custom_target(sounds DEPENDS ${TOVINKA_SOUND_STAMP})
# Everything that uses the install folder waits for the assets target, so the sounds come with it.
add_dependencies(assets sounds)
add_dependencies(tovinka sounds)
