// Puts the windowing back to its starting state: for test programs, which
// run many tests in one process.
#pragma once

namespace platform::user {

// Destroys every window left, unregisters the classes, empties the calling
// thread's queue (posted messages, quit request), kills every timer, and
// forgets the capture, focus, activation, key states, the menu bars and the
// screen's contents; the platform is a Pocket PC of 96 dots per inch
// again. Call on the UI thread, with no other thread using windows.
void reset_windowing();

} // namespace platform::user
