# The data folder's star catalogue and star names, made from data/stars by
# tools/star_data: "stars7.dat" through the program's own catalogue code
# (text import of the Bright Star Catalogue, V <= 10, sorted by magnitude)
# and "star_names.txt" from the IAU star names designated by HR number.
set(star_sources ${PROJECT_SOURCE_DIR}/data/stars)
set(star_catalogue_file ${PELMORA_DATA_FOLDER}/stars7.dat)
set(star_names_file ${PELMORA_DATA_FOLDER}/star_names.txt)

add_custom_command(
  OUTPUT ${star_catalogue_file}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PELMORA_DATA_FOLDER}
  COMMAND star_data catalogue ${star_sources}/bsc5.dat ${star_catalogue_file}
  DEPENDS star_data ${star_sources}/bsc5.dat
  COMMENT "Making the star catalogue stars7.dat"
  VERBATIM)

add_custom_command(
  OUTPUT ${star_names_file}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PELMORA_DATA_FOLDER}
  COMMAND star_data names ${star_sources}/IAU-CSN.txt ${star_names_file}
  DEPENDS star_data ${star_sources}/IAU-CSN.txt
  COMMENT "Making the star names star_names.txt"
  VERBATIM)

set_property(GLOBAL APPEND PROPERTY PELMORA_DEVICE_ROOT_FILES ${star_catalogue_file} ${star_names_file})

# The sky tests read the real data folder.
add_dependencies(sky_tests device_root)
