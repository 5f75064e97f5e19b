#include "ui/control.h"

// The skin's button and frame kinds ("Auto.Button", "Auto.Frame") come with
// those controls; until then a skin entry of any kind is skipped.
Control* create_auto_control(const String&, Container*, const String&, int) { return nullptr; }
