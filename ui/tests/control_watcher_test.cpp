// Watchers of a control hear of its destruction once, and not at all once
// they removed themselves.
#include "ui/tests/ui_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Keeps a list instead of a flag, so that a second notice for the same control would show.
class Watcher : public ControlWatcher {
public:
    std::vector<Control*> gone;
    void on_control_destroyed(Control* control) override { gone.push_back(control); }
};

TEST(ControlWatcherTest, WatchersHearOfTheDestructionOnceUnlessTheyLeftFirst)
{
    Container container(nullptr, nullptr, u"Panel", naming_none, nullptr);
    Watcher staying;
    Watcher leaving;
    auto probe = std::make_unique<ui_test::Probe>(&container, u"probe");
    // Kept for comparing addresses after the probe is gone; it must not be dereferenced then.
    Control* const address = probe.get();
    probe->add_watcher(&staying);
    // Adding the same watcher twice still gives one notice, as the single entry below shows.
    probe->add_watcher(&staying);
    probe->add_watcher(&leaving);
    probe->remove_watcher(&leaving);
    probe.reset();
    EXPECT_EQ(staying.gone, std::vector<Control*>{address});
    EXPECT_TRUE(leaving.gone.empty());
    EXPECT_FALSE(container.is_registered(address));
}

} // namespace
