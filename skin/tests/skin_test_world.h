// The world a skin test runs in: a fresh device root for skin, picture and
// language files, a registry in memory, and a forms layer of its own whose
// work area, platform flavour and live forms the test sets.
#pragma once

#include "skin/forms_layer.h"
#include "skin/tests/test_bmp.h"
#include "skin/tests/skin_test_files.h"

#include "runtime/text_types.h"

#include "platform/testing/memory_registry.h"
#include "platform/testing/temp_device_root.h"

#include <functional>
#include <string>
#include <vector>

class TestFormsLayer : public FormsLayer {
public:
    struct LiveForm {
        const Properties* properties;
        std::function<void()> refresh;
    };

    TestFormsLayer() : previous_(FormsLayer::install(this)) {}
    ~TestFormsLayer() override { FormsLayer::install(previous_); }

    Point workarea_size() override { return workarea; }
    bool is_smartphone() override { return smartphone; }
    int live_form_count() override { return static_cast<int>(forms.size()); }
    const Properties* form_properties(int index) override
    {
        return forms.at(static_cast<std::size_t>(index)).properties;
    }
    void refresh_form_skin(int index) override
    {
        refreshed.push_back(index);
        // Copied first: a refresh may change the registry.
        const auto refresh = forms.at(static_cast<std::size_t>(index)).refresh;
        if (refresh)
            refresh();
    }

    Point workarea{240, 268};
    bool smartphone = false;
    std::vector<LiveForm> forms;
    std::vector<int> refreshed;

private:
    FormsLayer* previous_;
};

class SkinTest : public testing::Test {
protected:
    // Writes a skin under "skin/" of the root and gives its device path.
    String write_skin(const std::string& name, const SkinBytes& bytes) const
    {
        root.write_file("skin/" + name, as_string(bytes));
        return u"\\skin\\" + String(name.begin(), name.end());
    }

    String compile_and_write(const std::string& name, std::string_view description) const
    {
        return write_skin(name, compile_skin(description));
    }

    platform::testing::TempDeviceRoot root;
    platform::testing::MemoryRegistry registry;
    TestFormsLayer forms;
};
