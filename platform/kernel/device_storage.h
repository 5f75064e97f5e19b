// Device storage: the program names files by device paths
// ("\My Documents\move2.txt", "Program Files/Tarq Tech./Pelmora/Data");
// the platform keeps them under one host folder, the device root.
//
// - '\' and '/' both separate components; a leading separator is optional,
//   every device path starts at the root (never at the host's working
//   directory).
// - Names match without regard to case: each component is looked up in the
//   real folder listing; a component that does not exist yet keeps the
//   caller's spelling.
// - A device path never reaches outside the root: "..", drive or device
//   names (anything with ':'), characters the device refuses in names and
//   symbolic links that lead out of the root make the path fail as a missing
//   file would.
#pragma once

#include "platform/base/types.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::kernel {

// The program's folder on the device and its module's file name there.
inline constexpr std::u16string_view program_folder_device_path = u"\\Program Files\\Tarq Tech.\\Pelmora";
inline constexpr std::u16string_view program_module_name = u"Pelmora.exe";

// The environment variable read when the program never chose a root.
inline constexpr const char* device_root_environment_variable = "PELMORA_DEVICE_ROOT";

// Chooses the host folder that holds the device's storage; the program's
// main calls it at start, tests through testing/temp_device_root.h. An empty
// path forgets the choice (the environment variable applies again). Any
// registry loaded from the previous root is saved already; the next
// registry call loads the new root's.
void set_device_root(const std::filesystem::path& host_folder);

// The device root in use: the one set, else PELMORA_DEVICE_ROOT, else empty
// (then every device path fails as missing).
std::filesystem::path device_root();

// Counts the choices of root, so the registry can tell that the root it
// loaded from is no longer the one in use.
std::uint64_t device_root_generation();

// A device path resolved to the host.
struct HostPath {
    std::filesystem::path path; // under the device root, in the host's spelling where names exist
    bool exists = false;        // the named entry itself exists (folders on the way always do)
    std::filesystem::path root; // the device root it lies under, links resolved
    // What opening the entry reaches: `path` itself, or for a link the entry
    // it leads to (inside the root).
    std::filesystem::path target;
};

// Resolves a device path. The folders on the way must exist; the last
// component may be missing (then `exists` is false and it keeps the caller's
// spelling). An empty path or a lone separator is the root itself.
// On failure: *error (when given) becomes ERROR_PATH_NOT_FOUND when a folder
// on the way is missing or the path may not be used, ERROR_FILE_NOT_FOUND
// when only the last component is refused.
std::optional<HostPath> resolve_device_path(std::u16string_view device_path, DWORD* error = nullptr);

// Splits a device path into its parent folder and its last component
// ("\a\b\c.txt" -> "\a\b", "c.txt"; "x" -> "", "x"). Trailing separators are
// dropped first.
struct DevicePathParts {
    std::u16string_view folder;
    std::u16string_view name;
};
DevicePathParts split_device_path(std::u16string_view device_path);

// Host names are UTF-8; device names UTF-16. A name with an unpaired
// surrogate has no exact UTF-8 form: the conversion fails. Bad UTF-8 becomes
// U+FFFD.
std::optional<std::string> utf8_from_utf16(std::u16string_view text);
std::u16string utf16_from_utf8(std::string_view text);

// The device's names compare without regard to case (towupper).
char16_t fold_name_case(char16_t c);
bool names_equal_ignoring_case(std::u16string_view a, std::u16string_view b);
// The order of names without regard to case: negative, 0 or positive.
int compare_names_ignoring_case(std::u16string_view a, std::u16string_view b);

} // namespace platform::kernel
