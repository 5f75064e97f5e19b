// Which entry of the storage a device path names, whatever the spelling.
//
// The device's own file system has no links, but the host folder behind
// the device root may hold symbolic links between its folders, so two
// device paths can name one folder, and a folder can hold a way back into
// itself. A walk over folders compares identities to notice that.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::kernel {

struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;

    friend auto operator<=>(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file or folder at the device path (links followed);
// none when the path does not resolve to an existing entry.
std::optional<FileIdentity> file_identity(std::u16string_view device_path);

} // namespace platform::kernel
