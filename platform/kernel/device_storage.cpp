// The device root and the resolution of device paths under it.
#include "platform/kernel/device_storage.h"

#include "platform/base/errors.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <mutex>
#include <vector>

namespace platform::kernel {

namespace fs = std::filesystem;

namespace {

// One mutex guards both fields. An empty `chosen` means nothing was set, and device_root then
// turns to the environment.
struct DeviceRootState {
    std::mutex mutex;
    fs::path chosen;
    // Goes up on every set_device_root call, even one that names the same folder again, so it says
    // that a choice was made, not that the folder differs.
    std::uint64_t generation = 0;
};

// Made on first use and never destroyed, so static objects of the program
// can reach files before main and after it.
DeviceRootState& root_state()
{
    static DeviceRootState* state = new DeviceRootState;
    return *state;
}

bool is_separator(char16_t c) { return c == u'\\' || c == u'/'; }

// Characters the device refuses in a file name; ':' also keeps drive and
// device names ("C:", "COM1:") out of the file system.
bool is_valid_name(std::u16string_view name)
{
    // Refusing ".." outright means resolution only walks downwards. "." does not get this far, as
    // split_components drops it.
    if (name == u"..")
        return false;
    for (char16_t c : name) {
        if (c < 0x20 || c == u'<' || c == u'>' || c == u':' || c == u'"' || c == u'|' || c == u'?' || c == u'*')
            return false;
    }
    return true;
}

// The views point into `path`, whose characters must outlive the result. "\a//b\.\c" gives a, b
// and c; "" and "\" give nothing.
std::vector<std::u16string_view> split_components(std::u16string_view path)
{
    std::vector<std::u16string_view> components;
    std::size_t i = 0;
    while (i < path.size()) {
        while (i < path.size() && is_separator(path[i]))
            ++i;
        std::size_t start = i;
        while (i < path.size() && !is_separator(path[i]))
            ++i;
        std::u16string_view component = path.substr(start, i - start);
        if (!component.empty() && component != u".")
            components.push_back(component);
    }
    return components;
}

bool lies_within(const fs::path& candidate, const fs::path& root)
{
    const std::string& c = candidate.native();
    const std::string& r = root.native();
    if (c.compare(0, r.size(), r) != 0)
        return false;
    // A common prefix is not enough: with root "/srv/dev", "/srv/device" has 'i' at index 8 and is
    // refused, while "/srv/dev/a" has '/' there. A root of "/" ends in the separator itself.
    return c.size() == r.size() || r.back() == '/' || c[r.size()] == '/';
}

// The host spelling of `name` in `folder`: the exact spelling when it
// exists, else the entry that matches without regard to case (the first in
// byte order, should several).
std::optional<std::string> find_entry(const fs::path& folder, std::u16string_view name, const std::string& exact)
{
    struct stat info;
    // lstat looks at the entry itself, so a dangling link still counts as found and the resolver
    // gets to follow it.
    if (::lstat((folder / exact).c_str(), &info) == 0)
        return exact;
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return std::nullopt;
    std::optional<std::string> found;
    while (dirent* entry = ::readdir(listing)) {
        std::string_view host_name = entry->d_name;
        if (host_name == "." || host_name == "..")
            continue;
        // readdir promises no order; keeping the smallest match makes the choice repeatable. The
        // name is copied because the next readdir may overwrite the entry it points into.
        if (names_equal_ignoring_case(utf16_from_utf8(host_name), name) && (!found || host_name < *found))
            found = std::string(host_name);
    }
    ::closedir(listing);
    return found;
}

// Where a link finally leads, dangling links included (weakly_canonical
// alone would stop at a link whose target is missing).
std::optional<fs::path> link_target(const fs::path& link)
{
    std::error_code ec;
    fs::path current = link;
    // Another turn is needed only while the result is itself a link, as when a link leads to a
    // dangling link. The bound ends an overlong chain as a failure.
    for (int hops = 0; hops < 40; ++hops) {
        fs::path target = fs::read_symlink(current, ec);
        if (ec)
            return std::nullopt;
        // A relative target counts from the folder holding the link, not from the working
        // directory.
        if (target.is_relative())
            target = current.parent_path() / target;
        current = fs::weakly_canonical(target, ec);
        if (ec)
            return std::nullopt;
        if (!fs::is_symlink(current, ec))
            return current;
    }
    return std::nullopt;
}

std::optional<HostPath> fail(DWORD* error, DWORD code)
{
    if (error)
        *error = code;
    return std::nullopt;
}

} // namespace

void set_device_root(const fs::path& host_folder)
{
    DeviceRootState& state = root_state();
    std::lock_guard lock(state.mutex);
    state.chosen = host_folder;
    ++state.generation;
}

fs::path device_root()
{
    DeviceRootState& state = root_state();
    {
        std::lock_guard lock(state.mutex);
        if (!state.chosen.empty())
            return state.chosen;
    }
    const char* from_environment = std::getenv(device_root_environment_variable);
    return from_environment ? fs::path(from_environment) : fs::path();
}

std::uint64_t device_root_generation()
{
    DeviceRootState& state = root_state();
    std::lock_guard lock(state.mutex);
    return state.generation;
}

// Walks down one component at a time. At the start of each turn `folder` is an existing directory
// inside the root with its links resolved, so each lookup and link check can build on the one
// before.
std::optional<HostPath> resolve_device_path(std::u16string_view device_path, DWORD* error)
{
    fs::path root = device_root();
    if (root.empty())
        return fail(error, ERROR_PATH_NOT_FOUND);
    std::error_code ec;
    // lies_within compares bytes and link_target returns canonical paths, so the root must be
    // canonical too. Otherwise a root that is itself reached through a link would make links
    // inside it look as if they led out.
    fs::path canonical_root = fs::canonical(root, ec);
    if (ec || !fs::is_directory(canonical_root, ec))
        return fail(error, ERROR_PATH_NOT_FOUND);

    std::vector<std::u16string_view> components = split_components(device_path);
    fs::path folder = canonical_root;
    for (std::size_t i = 0; i < components.size(); ++i) {
        const bool last = i + 1 == components.size();
        // The code depends on where the walk stops: "\a\x?" fails with ERROR_FILE_NOT_FOUND,
        // "\x?\b" with ERROR_PATH_NOT_FOUND.
        const DWORD missing = last ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
        std::optional<std::string> exact = utf8_from_utf16(components[i]);
        if (!exact || !is_valid_name(components[i]))
            return fail(error, missing);
        std::optional<std::string> host_name = find_entry(folder, components[i], *exact);
        if (!host_name) {
            if (last)
                return HostPath{folder / *exact, false, canonical_root, folder / *exact};
            return fail(error, ERROR_PATH_NOT_FOUND);
        }
        fs::path entry = folder / *host_name;
        fs::path target = entry;
        if (fs::is_symlink(entry, ec)) {
            // A link may lead anywhere inside the root, never out of it.
            std::optional<fs::path> followed = link_target(entry);
            if (!followed || !lies_within(*followed, canonical_root))
                return fail(error, missing);
            target = *followed;
            // `path` stays the link while `target` is where it leads. For a dangling link `exists`
            // is false, though the link is there.
            if (last)
                return HostPath{entry, fs::exists(target, ec), canonical_root, target};
        }
        if (last)
            return HostPath{entry, true, canonical_root, entry};
        if (!fs::is_directory(target, ec))
            return fail(error, ERROR_PATH_NOT_FOUND);
        folder = target;
    }
    return HostPath{canonical_root, true, canonical_root, canonical_root};
}

DevicePathParts split_device_path(std::u16string_view device_path)
{
    // Both parts are views into the caller's text. "\a\" is trimmed to "\a" and gives "" and "a";
    // a lone "\" gives two empty parts.
    std::size_t end = device_path.size();
    while (end > 0 && is_separator(device_path[end - 1]))
        --end;
    std::u16string_view trimmed = device_path.substr(0, end);
    std::size_t separator = trimmed.find_last_of(u"\\/");
    if (separator == std::u16string_view::npos)
        return {std::u16string_view(), trimmed};
    return {trimmed.substr(0, separator), trimmed.substr(separator + 1)};
}

} // namespace platform::kernel
