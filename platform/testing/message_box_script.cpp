/*
 * Installs itself as the message box presenter and works through a queue: expect() appends,
 * present() compares each box with the entry at next_ and answers it, and the destructor reports
 * the entries from next_ on. One mutex guards the queue, the position and the record of shown
 * boxes.
 */
#include "platform/testing/message_box_script.h"

#include <gtest/gtest.h>

namespace platform::testing {

using platform::user::describeMessageBox;
using platform::user::MessageBoxRequest;

namespace {

MessageBoxRequest asRequest(const ExpectedMessageBox& box)
{
    return MessageBoxRequest{nullptr, box.text, box.caption.value_or(u"(any)"), box.type.value_or(MB_OK)};
}

bool matches(const ExpectedMessageBox& expected, const MessageBoxRequest& box)
{
    return expected.text == box.text && (!expected.caption || *expected.caption == box.caption) &&
           (!expected.type || *expected.type == box.type);
}

} // namespace

MessageBoxScript::MessageBoxScript() { previous_ = platform::user::setMessageBoxPresenter(this); }

MessageBoxScript::~MessageBoxScript()
{
    // Overlapping scripts must end in reverse order of creation, or this reinstalls a presenter
    // that is already gone.
    platform::user::setMessageBoxPresenter(previous_);
    std::lock_guard lock(mutex_);
    for (std::size_t i = next_; i < expected_.size(); ++i)
        ADD_FAILURE() << "expected message box never shown: " << describeMessageBox(asRequest(expected_[i]));
}

void MessageBoxScript::expect(ExpectedMessageBox box)
{
    std::lock_guard lock(mutex_);
    expected_.push_back(std::move(box));
}

std::vector<MessageBoxRequest> MessageBoxScript::shown() const
{
    std::lock_guard lock(mutex_);
    return shown_;
}

std::size_t MessageBoxScript::pending() const
{
    std::lock_guard lock(mutex_);
    return expected_.size() - next_;
}

int MessageBoxScript::present(const MessageBoxRequest& box)
{
    std::lock_guard lock(mutex_);
    shown_.push_back(box);
    const int defaultAnswer = platform::user::defaultMessageBoxAnswer(box.type);
    if (next_ == expected_.size()) {
        ADD_FAILURE() << "unexpected message box: " << describeMessageBox(box);
        return defaultAnswer;
    }
    const ExpectedMessageBox& expected = expected_[next_];
    // A mismatch leaves next_ alone. With A and B expected but B shown before A, B fails, A then
    // matches, and B is still pending at the end.
    if (!matches(expected, box)) {
        ADD_FAILURE() << "unexpected message box: " << describeMessageBox(box)
                      << "\n  the next expected box is: " << describeMessageBox(asRequest(expected));
        return defaultAnswer;
    }
    ++next_;
    return expected.answer != 0 ? expected.answer : defaultAnswer;
}

} // namespace platform::testing
