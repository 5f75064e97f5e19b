// The device root holds while another process swaps a folder on the way for
// a link that leads out of it.
#include "platform/base/errors.h"
#include "platform/kernel/crt_stdio.h"
#include "platform/kernel/device_storage.h"
#include "platform/kernel/files.h"
#include "platform/kernel/kernel_object.h"
#include "platform/testing/temp_device_root.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

using platform::testing::TempDeviceRoot;
namespace fs = std::filesystem;

namespace {

// ReadFile reports the end of a file as success with zero bytes, so the count has to be tested
// too, or the loop would never finish.
std::string read_handle(HANDLE file)
{
    char buffer[64];
    DWORD got = 0;
    std::string content;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        content.append(buffer, got);
    return content;
}

} // namespace

TEST(DeviceRootRace, AFolderSwappedForALinkNeverLeadsOut)
{
    TempDeviceRoot root;
    // The target sits beside the root, and the process id in its name keeps parallel runs apart.
    fs::path outside = root.path().parent_path() / ("race-outside-" + std::to_string(::getpid()));
    fs::create_directories(outside);
    std::ofstream(outside / "f.txt") << "outside";
    root.write_file("inside/f.txt", "inside");
    const fs::path inside = root.path() / "inside";
    const fs::path kept = root.path() / "inside.real";

    // The swaps go on for 3000 rounds, and until the other thread has tried
    // 1000 rounds of its own, however slowly it runs.
    std::atomic<bool> done{false};
    std::atomic<int> opens{0};
    // The error-code overloads matter here, because an exception escaping the thread would
    // terminate the whole program.
    std::thread swapper([&] {
        std::error_code ec;
        for (int round = 0; round < 3000 || opens < 1000; ++round) {
            // Each round moves the real folder aside, puts the link under its name, removes the
            // link itself without touching its target, and moves the folder back. The other thread
            // can therefore meet the folder, the link or no entry at all.
            fs::rename(inside, kept, ec);
            fs::create_directory_symlink(outside, inside, ec);
            fs::remove(inside, ec);
            fs::rename(kept, inside, ec);
        }
        // Set after a finished round, when the real folder should be back under its name for the
        // final checks.
        done = true;
    });

    int read_outside = 0;
    while (!done) {
        // Failing to open is a normal result while the folder is away, so only the content of
        // successful opens is judged.
        HANDLE file = CreateFile(u"\\inside\\f.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            read_outside += read_handle(file) == "outside";
            CloseHandle(file);
        }
        if (FILE* stream = _wfopen(u"\\inside\\f.txt", u"rt")) {
            char line[16] = {};
            read_outside += std::fgets(line, sizeof line, stream) && std::string(line) == "outside";
            std::fclose(stream);
        }
        // These calls try creating, deleting and renaming through the same path. Their results are
        // ignored because any of them may fail during a swap; the check on the outer folder
        // decides.
        HANDLE made = CreateFile(u"\\inside\\new.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (made != INVALID_HANDLE_VALUE)
            CloseHandle(made);
        DeleteFile(u"\\inside\\new.txt");
        CreateDirectory(u"\\inside\\made", nullptr);
        RemoveDirectory(u"\\inside\\made");
        MoveFile(u"\\inside\\f.txt", u"\\inside\\g.txt");
        MoveFile(u"\\inside\\g.txt", u"\\inside\\f.txt");
        // Counted at the end of a full pass, since the swapper waits for this number before it
        // stops.
        ++opens;
    }
    swapper.join();

    EXPECT_EQ(read_outside, 0) << "of " << opens << " rounds";
    HANDLE file = CreateFile(u"\\inside\\f.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(read_handle(file), "inside");
    CloseHandle(file);
    // Nothing was made, moved or removed out there.
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::exists(outside / "f.txt"));
    fs::remove_all(outside);
}
