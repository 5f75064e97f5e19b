// Puts the windowing back to its starting state: for test programs, which
// run many tests in one process.
#pragma once

namespace platform::user {

// Destroys every window left, unregisters the classes, empties the calling
// thread's queue (posted messages, quit request), kills every timer, and
// forgets the capture, focus, activation, key states and the screen's
// contents. Call on the UI thread, with no other thread using windows.
void reset_windowing();

} // namespace platform::user
