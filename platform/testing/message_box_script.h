// Message boxes answered by script, for tests.
//
// While a MessageBoxScript lives, every message box is checked against the
// next expected box, in order, and answered as the script says. A box that
// was not expected (or does not match the next expectation) fails the test
// and gets its default answer at once: a test never blocks on a box.
// Expected boxes that never came fail the test when the script ends.
#pragma once

#include "platform/user/message_box.h"

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::testing {

struct ExpectedMessageBox {
    std::u16string text;
    std::optional<std::u16string> caption = std::nullopt; // any caption when not given
    std::optional<UINT> type = std::nullopt;              // any style when not given
    int answer = 0;                                       // 0: the box's default button
};

class MessageBoxScript final : public platform::user::MessageBoxPresenter {
public:
    MessageBoxScript();
    ~MessageBoxScript() override;
    MessageBoxScript(const MessageBoxScript&) = delete;
    MessageBoxScript& operator=(const MessageBoxScript&) = delete;

    void expect(ExpectedMessageBox box);
    // Every box shown so far, expected or not.
    std::vector<platform::user::MessageBoxRequest> shown() const;
    std::size_t pending() const;

    int present(const platform::user::MessageBoxRequest& box) override;

private:
    mutable std::mutex mutex_;
    std::vector<ExpectedMessageBox> expected_;
    std::size_t next_ = 0;
    std::vector<platform::user::MessageBoxRequest> shown_;
    platform::user::MessageBoxPresenter* previous_ = nullptr;
};

} // namespace platform::testing
