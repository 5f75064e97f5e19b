# The default emulation track: "My Documents\move2.txt" in the device root
# (the setting "emdata" names the file inside "My Documents").
set(track_source ${PROJECT_SOURCE_DIR}/data/track/move-bundg_zeus_9.txt)
set(track_output "${PELMORA_DEVICE_ROOT}/My Documents/move2.txt")
add_custom_command(
  OUTPUT "${track_output}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${PELMORA_DEVICE_ROOT}/My Documents"
  COMMAND ${CMAKE_COMMAND} -E copy ${track_source} "${track_output}"
  DEPENDS ${track_source}
  COMMENT "Installing the emulation track as My Documents/move2.txt"
  VERBATIM)
set_property(GLOBAL APPEND PROPERTY PELMORA_DEVICE_ROOT_FILES "${track_output}")
