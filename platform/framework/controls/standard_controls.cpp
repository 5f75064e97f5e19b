// Registration of the standard control classes.
#include "platform/framework/controls/control_messages.h"
#include "platform/framework/controls/control_classes.h"

namespace platform::framework {

void register_standard_controls() { controls::register_control_classes(); }

} // namespace platform::framework
