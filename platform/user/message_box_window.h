// Message boxes as the device shows them: a modal box on the screen over
// its owner, answered by tapping one of its buttons, or with Enter (the
// default button) and Escape (Cancel or No, else the only button).
#pragma once

#include "platform/user/message_box.h"

namespace platform::user {

class ScreenMessageBoxPresenter final : public MessageBoxPresenter {
public:
    int present(const MessageBoxRequest& box) override;
};

// The presenter the program installs once it has a screen.
MessageBoxPresenter& screen_message_box_presenter();

} // namespace platform::user
