/*
 * Defines the holder's special members; the fix starts from its defaults.
 */
#include "gps/gps_fix_holder.h"

CGpsFixHolder::CGpsFixHolder() = default;
CGpsFixHolder::~CGpsFixHolder() = default;
