// The installed resource table and the program's own.
#include "platform/framework/resources.h"

#include <cstdio>
#include <mutex>

// The build compiles res/ into this file's include: the scripts
// (kProgramResourceScripts) and the bytes of every file they name
// (kProgramResourceFiles).
#if __has_include("res/program_resources.inc")
#include "res/program_resources.inc"
#define PELMORA_HAS_PROGRAM_RESOURCES 1
#endif

namespace platform::framework {

namespace {

std::mutex g_lock;
std::shared_ptr<const ResourceTable>* g_installed = new std::shared_ptr<const ResourceTable>;

} // namespace

std::shared_ptr<const ResourceTable> program_resources()
{
    static const std::shared_ptr<const ResourceTable> table = [] {
        auto parsed = std::make_shared<ResourceTable>();
#ifdef PELMORA_HAS_PROGRAM_RESOURCES
        const ResourceFileReader reader = [](const std::string& path) -> std::optional<std::vector<std::uint8_t>> {
            for (const auto& file : kProgramResourceFiles)
                if (path == file.path)
                    return std::vector<std::uint8_t>(file.bytes, file.bytes + file.size);
            return std::nullopt;
        };
        // The build has checked the scripts; a failure here is a broken build.
        for (const auto& script : kProgramResourceScripts) {
            ResourceTable one;
            std::string error;
            if (!parse_resource_script(script.text, reader, one, error) ||
                !merge_resource_tables(*parsed, std::move(one), error))
                std::fprintf(stderr, "resources: %s: %s\n", script.name, error.c_str());
        }
#endif
        return std::shared_ptr<const ResourceTable>(std::move(parsed));
    }();
    return table;
}

const ResourceTable& resources()
{
    std::lock_guard guard(g_lock);
    if (!*g_installed)
        *g_installed = program_resources();
    return **g_installed;
}

std::shared_ptr<const ResourceTable> install_resources(std::shared_ptr<const ResourceTable> table)
{
    std::lock_guard guard(g_lock);
    std::shared_ptr<const ResourceTable> previous = std::move(*g_installed);
    *g_installed = std::move(table);
    return previous;
}

} // namespace platform::framework
