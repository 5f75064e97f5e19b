// The menu bars' toolbar ids: five per mode, the last given back taken
// first, and a sixth bar of a mode a fatal report.
#include <gtest/gtest.h>

#include "runtime/fatal_error.h"
#include "ui/menu_bar_ids.h"

namespace {

TEST(MenuBarIds, FivePerModeTakenFromTheEndAndGivenBack)
{
    for (const bool soft : {false, true}) {
        const int base = soft ? 1117 : 117;
        std::vector<int> taken;
        for (int i = 0; i < 5; ++i)
            taken.push_back(take_menu_bar_id(soft));
        EXPECT_EQ(taken, (std::vector<int>{base + 4, base + 3, base + 2, base + 1, base}));
        give_back_menu_bar_id(soft, base + 2);
        EXPECT_EQ(take_menu_bar_id(soft), base + 2);
        EXPECT_EXIT(take_menu_bar_id(soft), testing::ExitedWithCode(fatal_error_exit_code),
                    "Gluck: Add more tolbar ids to the resource file! :\\) @ ControlMenuMainImpl");
        for (auto id = taken.rbegin(); id != taken.rend(); ++id)
            give_back_menu_bar_id(soft, *id);
        EXPECT_EQ(take_menu_bar_id(soft), base + 4); // as at the start
        give_back_menu_bar_id(soft, base + 4);
    }
}

} // namespace
