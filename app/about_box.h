// The About command: the one place where the planetarium enters the
// skinned UI library. For each run it builds the library's Application and
// the skin's Properties from the program's folder, shows the About form
// modally over a hidden form owned by the main frame, and tears it all down
// again, so every run reads the skin and language files anew.
#pragma once

// False while the About form is open: a second About and Exit do nothing
// then.
bool IsSkinFormClosed();

// Shows the About form and returns when it has been closed; nothing when
// it is open already.
void ShowAboutBox();
