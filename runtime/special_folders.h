// The device's special folders and the program module's name.
//
// The six folders are read once, on first use, and never change.
#pragma once

#include "runtime/text_types.h"

// The shell folder of a CSIDL number; empty when the shell has none.
String special_folder_path(int csidl);

const String& my_documents_folder();
const String& windows_folder();
const String& startup_folder();
const String& programs_folder();
const String& program_files_folder();
const String& start_menu_folder();

// The full path of the program's module, file name and extension included.
String module_file_name();
