# The application's tests render the real sky from the data folder.
add_dependencies(app_tests device_root)
