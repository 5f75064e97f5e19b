// Suspends the calling thread for at least the given milliseconds (0 gives
// up the rest of its time slice; less than 0 counts as 0).
#pragma once

void sleep_ms(int milliseconds);
