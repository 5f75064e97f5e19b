// libFuzzer target of the skin loader: any bytes as a skin file, loaded,
// and when they load as a valid skin, every kind of lookup asked of it.
#include "skin/tests/skin_exercise.h"
#include "skin/tests/test_bmp.h"

#include "skin/properties_impl.h"

#include "platform/testing/memory_registry.h"
#include "platform/testing/temp_device_root.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace {

// The device root in memory where the machine has a tmpfs: every input is
// written to a file, and rewriting one on a disk costs milliseconds.
std::filesystem::path root_parent()
{
    std::error_code error;
    return std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                            : std::filesystem::temp_directory_path();
}

struct FuzzWorld {
    FuzzWorld() : root(root_parent())
    {
        // The pictures the seed skins name, so that their mutants load whole.
        root.write_file("skin/back.bmp", solid_bmp(16, 16, 10, 20, 30));
    }
    platform::testing::TempDeviceRoot root;
    platform::testing::MemoryRegistry registry;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzWorld world;
    world.root.write_file("skin/fuzz.skin", std::string(reinterpret_cast<const char*>(data), size));
    PropertiesImpl impl(u"\\skin\\fuzz.skin", {240, 320});
    if (impl.is_valid())
        exercise_skin(impl, {u"About", u"Main"}, {u"Ok"}, {u"Button"});
    return 0;
}
