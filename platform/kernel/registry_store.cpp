#include "platform/kernel/registry_store.h"

#include "platform/base/errors.h"
#include "platform/kernel/device_storage.h"
#include "platform/kernel/host_io.h"
#include "platform/kernel/registry_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace platform::kernel {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t problems_shown = 10;

struct StoreSelection {
    std::shared_ptr<RegistryStore> installed;
    std::shared_ptr<RegistryStore> from_root;
    std::uint64_t root_generation = 0;
    fs::path root;
    bool warned_memory_only = false;
};

// Made on first use and never destroyed (static objects use the registry
// before main and after it).
StoreSelection& selection()
{
    static StoreSelection* state = new StoreSelection;
    return *state;
}

// A free name beside the file for a damaged copy: "registry.txt.damaged",
// then "registry.txt.damaged-2", "-3"...
fs::path aside_name(const fs::path& file)
{
    std::error_code ec;
    fs::path candidate = file.string() + ".damaged";
    for (int n = 2; fs::exists(fs::symlink_status(candidate, ec)); ++n)
        candidate = file.string() + ".damaged-" + std::to_string(n);
    return candidate;
}

LONG error_of_errno(int error) { return error == ENOSPC || error == EDQUOT ? ERROR_DISK_FULL : ERROR_WRITE_FAULT; }

} // namespace

std::mutex& registry_mutex()
{
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

std::shared_ptr<RegistryStore> RegistryStore::in_memory() { return std::make_shared<RegistryStore>(); }

std::shared_ptr<RegistryStore> RegistryStore::open_file(const fs::path& file)
{
    auto store = std::make_shared<RegistryStore>();
    std::string text;
    if (!read_host_file(file, text)) {
        if (errno == ENOENT) {
            store->file_ = file;
            return store;
        }
        std::fprintf(stderr,
                     "registry: cannot read %s (%s); the registry is kept in memory and the file is left as it is\n",
                     file.c_str(), std::strerror(errno));
        return store;
    }
    RegistryReadReport report = registry_from_text(text, store->trees);
    store->file_ = file;
    if (report.problems.empty())
        return store;

    for (std::size_t i = 0; i < report.problems.size() && i < problems_shown; ++i)
        std::fprintf(stderr, "registry: %s: %s\n", file.c_str(), report.problems[i].c_str());
    if (report.problems.size() > problems_shown)
        std::fprintf(stderr, "registry: %s: %zu more problems\n", file.c_str(),
                     report.problems.size() - problems_shown);
    fs::path aside = aside_name(file);
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        std::fprintf(stderr, "registry: %s is damaged and cannot be kept aside (%s); the registry is kept in memory\n",
                     file.c_str(), std::strerror(errno));
        store->file_.reset();
        return store;
    }
    std::fprintf(stderr, "registry: %s is damaged; kept it as %s and started with the %zu keys and %zu values read\n",
                 file.c_str(), aside.c_str(), report.keys, report.values);
    store->save();
    return store;
}

LONG RegistryStore::save()
{
    if (!file_)
        return ERROR_SUCCESS;
    const fs::path& file = *file_;
    fs::path temporary = file.string() + ".tmp";
    std::string text = registry_to_text(trees);

    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int error = 0;
    if (fd < 0) {
        error = errno;
    } else {
        std::size_t done = 0;
        if (!write_fully(fd, text.data(), text.size(), done) || ::fsync(fd) != 0)
            error = errno;
        if (::close(fd) != 0 && error == 0)
            error = errno;
    }
    if (error == 0 && ::rename(temporary.c_str(), file.c_str()) != 0)
        error = errno;
    if (error != 0) {
        std::fprintf(stderr, "registry: cannot save %s (%s)\n", file.c_str(), std::strerror(error));
        ::unlink(temporary.c_str());
        return error_of_errno(error);
    }
    // The rename itself reaches the disk with the folder.
    int folder = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return ERROR_SUCCESS;
}

std::shared_ptr<RegistryStore> current_registry_store()
{
    StoreSelection& state = selection();
    if (state.installed)
        return state.installed;
    std::uint64_t generation = device_root_generation();
    fs::path root = device_root();
    if (state.from_root && generation == state.root_generation && root == state.root)
        return state.from_root;

    state.root_generation = generation;
    state.root = root;
    DWORD error = 0;
    std::optional<HostPath> file = root.empty() ? std::nullopt : resolve_device_path(registry_file_name, &error);
    if (file) {
        state.from_root = RegistryStore::open_file(file->path);
    } else {
        if (!state.warned_memory_only) {
            std::fprintf(stderr, "registry: no usable device root (%s); the registry is kept in memory only\n",
                         root.empty() ? "none set" : root.c_str());
            state.warned_memory_only = true;
        }
        state.from_root = RegistryStore::in_memory();
    }
    return state.from_root;
}

std::shared_ptr<RegistryStore> install_registry_store(std::shared_ptr<RegistryStore> store)
{
    std::lock_guard lock(registry_mutex());
    std::shared_ptr<RegistryStore> previous = std::move(selection().installed);
    selection().installed = std::move(store);
    return previous;
}

} // namespace platform::kernel
