// The kind of handheld the platform plays in a test: its screen density
// and whether it is a Pocket PC or a smartphone. A UiSession starts (and
// leaves) it a Pocket PC of 96 dots per inch.
#pragma once

namespace platform::testing {

// What GetDeviceCaps answers for LOGPIXELSX and LOGPIXELSY (192 on the
// double-density screens).
void set_screen_dpi(int dotsPerInch);
// A smartphone answers SPI_GETPLATFORMTYPE with "SmartPhone".
void set_smartphone(bool smartphone);

} // namespace platform::testing
