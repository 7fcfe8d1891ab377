#pragma once
// The toolkit's start-up and the optional help file SysHelp.Hlp.

#include <string>

#include "platform/files.h"
#include "screen/screen_toolkit.h"

namespace zenor {

// startColours, startWindows, startHelp, startCursor: a blank white-on-black screen,
// the full window, the first screen saved, the help file opened when present, the cursor
// shown in the shape the video services report.
void startScreenToolkit(ScreenToolkit& toolkit);
void startHelp(ScreenToolkit& toolkit);
// Replaces `name` by its full path in the current directory and opens the file for
// reading when it is there. Nothing is ever read from it.
void openHelpFile(TextFile& file, std::string& name);
void saveStartupState(ScreenToolkit& toolkit);

}  // namespace zenor
