# The About box's files in the program's folder ("%app_path%"): the skin
# compiled from res/about/dialogs.skin.txt (a bad description fails the
# build) with its background picture beside it, the language texts, the
# portal key, and the "fun" archive of the logo pictures with their alpha
# maps.
set(about_sources ${PROJECT_SOURCE_DIR}/res/about)
set(app_folder "${PELMORA_DEVICE_ROOT}/Program Files/Tarq Tech./Pelmora")
set(about_skin "${app_folder}/skin/dialogs.skin")

pelmora_compile_skin(program_skin ${about_sources}/dialogs.skin.txt "${about_skin}")

set(about_copies "")
foreach(copy IN ITEMS "english.lng|english.lng" "portal.txt|portal.txt" "about_back.png|skin/about_back.png")
  string(REPLACE "|" ";" copy "${copy}")
  list(GET copy 0 source)
  list(GET copy 1 target)
  get_filename_component(target_dir "${app_folder}/${target}" DIRECTORY)
  add_custom_command(
    OUTPUT "${app_folder}/${target}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${target_dir}"
    COMMAND ${CMAKE_COMMAND} -E copy ${about_sources}/${source} "${app_folder}/${target}"
    DEPENDS ${about_sources}/${source}
    COMMENT "Installing the About box's ${target}"
    VERBATIM)
  list(APPEND about_copies "${app_folder}/${target}")
endforeach()

set(logo_files ${about_sources}/logo_s.bmp ${about_sources}/logo_s_8.bmp ${about_sources}/logo_m.bmp
               ${about_sources}/logo_m_8.bmp)
add_custom_command(
  OUTPUT "${app_folder}/fun"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${app_folder}"
  COMMAND stored_archive "${app_folder}/fun" ${logo_files}
  DEPENDS stored_archive ${logo_files}
  COMMENT "Packing the About box's logos into the fun archive"
  VERBATIM)

set_property(GLOBAL APPEND PROPERTY PELMORA_DEVICE_ROOT_FILES "${about_skin}" ${about_copies} "${app_folder}/fun")

# The skin library's tests load these files as the program does.
add_dependencies(skin_tests device_root)
