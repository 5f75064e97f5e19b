// Every single-byte damage of a valid skin either loads as a valid skin
// that answers every lookup, or is refused; run under the sanitizers, this
// shows that no damage makes the loader or a lookup read outside the file.
#include "skin/tests/skin_exercise.h"
#include "skin/tests/skin_test_world.h"

#include "skin/properties_impl.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using SkinMutation = SkinTest;

TEST_F(SkinMutation, EachDamagedByteIsRefusedOrReadSafely)
{
    root.write_file("skin/back.bmp", solid_bmp(16, 16, 10, 20, 30));
    const SkinBytes skin = compile_skin("skin Mutant\ndevices P\nresolution 240 320\n"
                                        "form Main\n"
                                        "    point Size 240 268\n"
                                        "    string Title Hello\n"
                                        "    picture Back 0 0 4 4 12 12 16 16 stretch back\n"
                                        "    control Ok Auto.Button\n"
                                        "        integer Width 40\n"
                                        "        color Text 255 128 0\n"
                                        "    end\n"
                                        "    control Cancel Auto.Button\n"
                                        "        string Cursor HAND\n"
                                        "    end\n"
                                        "end\n"
                                        "form MainWide\n    point Size 480 268\n    integer Fullscreen 1\nend\n"
                                        "kind Button\n"
                                        "    font Font \"12 1 0 0 Tahoma\"\n"
                                        "    point Margin -3 4\n"
                                        "end\n");
    ASSERT_FALSE(skin.empty());
    // Held for the whole loop, so the mutants share its loaded bitmap
    // instead of loading the image again each time.
    const String path = write_skin("mutant.skin", skin);
    const Picture back(path, u"back", false, 1);
    ASSERT_TRUE(back.is_ok());
    const std::uint8_t changes[] = {0x00, 0xFF, 0x01, 0x80};
    int valid = 0;
    int refused = 0;
    for (std::size_t at = 0; at < skin.size(); ++at) {
        for (const std::uint8_t change : changes) {
            SkinBytes mutant = skin;
            mutant[at] ^= change == 0 ? mutant[at] : change; // 0 clears the byte
            if (mutant == skin)
                continue;
            // Rewritten in place: the size stays, and truncating a file
            // each time costs more than the rest of the loop.
            std::fstream file(root.path() / "skin/mutant.skin", std::ios::in | std::ios::out | std::ios::binary);
            file.write(reinterpret_cast<const char*>(mutant.data()), static_cast<std::streamsize>(mutant.size()));
            file.close();
            PropertiesImpl impl(path, {240, 320});
            if (impl.is_valid()) {
                ++valid;
                exercise_skin(impl, {u"Main", u"MainWide", u"Mai", u"Other"}, {u"Ok", u"Cancel", u"None"},
                              {u"Button", u"Auto.Button", u"None"});
            } else {
                ++refused;
            }
        }
    }
    // Both outcomes occur: damage to names and values mostly loads, damage
    // to offsets mostly does not.
    EXPECT_GT(valid, 100);
    EXPECT_GT(refused, 100);
}

} // namespace
