# The data folder's constellation figures "const1.txt", made from
# data/constellations and the Bright Star Catalogue by
# tools/constellation_data.
set(constellation_sources ${PROJECT_SOURCE_DIR}/data/constellations)
set(constellation_figures_file ${PELMORA_DATA_FOLDER}/const1.txt)

add_custom_command(
  OUTPUT ${constellation_figures_file}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PELMORA_DATA_FOLDER}
  COMMAND constellation_data ${constellation_sources}/figures-hr.txt
          ${constellation_sources}/iau-constellations.csv ${PROJECT_SOURCE_DIR}/data/stars/bsc5.dat
          ${constellation_figures_file}
  DEPENDS constellation_data ${constellation_sources}/figures-hr.txt
          ${constellation_sources}/iau-constellations.csv ${PROJECT_SOURCE_DIR}/data/stars/bsc5.dat
  COMMENT "Making the constellation figures const1.txt"
  VERBATIM)

set_property(GLOBAL APPEND PROPERTY PELMORA_DEVICE_ROOT_FILES ${constellation_figures_file})
