/*
 * Runs open_url over a table of addresses and checks which of them reach the browser. A recorder
 * takes the place of the platform's URL opener while it lives and puts the previous one back when
 * it goes, so no real browser starts.
 */
#include "ui/open_url.h"

#include "platform/user/shell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The addresses the browser was given, in order.
class OpenedUrls {
public:
    // The opener holds a pointer to this object, so the object must stay where it is while
    // installed. `opened` is declared before `previous_` and therefore exists before the opener
    // can write to it.
    OpenedUrls()
        : previous_(platform::user::set_url_opener([this](const std::string& url) {
              opened.push_back(url);
              return true;
          }))
    {}
    ~OpenedUrls() { platform::user::set_url_opener(previous_); }

    std::vector<std::string> opened;

private:
    platform::user::UrlOpener previous_;
};

TEST(OpenUrl, HandsOnlyWebAddressesToTheBrowserWhole)
{
    const struct {
        const char16_t* url;
        const char* opens; // null: refused
    } cases[] = {
        {u"https://pelmora.example.org/", "https://pelmora.example.org/"},
        {u"http://pelmora.example.org/about/?a=1&b=2", "http://pelmora.example.org/about/?a=1&b=2"},
        {u"TARQ_URL", nullptr}, // a link whose text the language file lacks
        {u"file:///etc/passwd", nullptr},
        {u"https://pelmora.example.org/ --new-window", nullptr},
    };
    for (const auto& c : cases) {
        // A fresh recorder for each case keeps one case's address out of the next one's result.
        OpenedUrls browser;
        open_url(c.url);
        if (c.opens != nullptr)
            EXPECT_EQ(browser.opened, std::vector<std::string>{c.opens});
        else
            EXPECT_TRUE(browser.opened.empty()) << browser.opened.front();
    }
}

} // namespace
