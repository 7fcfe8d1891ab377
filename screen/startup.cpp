#include "screen/startup.h"

#include "platform/files.h"
#include "screen/colours.h"
#include "screen/cursor.h"
#include "screen/output_window.h"
#include "screen/screen_stack.h"
#include "util/file_probe.h"

namespace zenor {

void startScreenToolkit(ScreenToolkit& toolkit) {
    startColours(toolkit);
    startWindows(toolkit);
    startHelp(toolkit);
    startCursor(toolkit);
}

void startHelp(ScreenToolkit& toolkit) {
    openHelpFile(toolkit.helpFile, toolkit.helpFileName);
    saveStartupState(toolkit);
}

void openHelpFile(TextFile& file, std::string& name) {
    // The whole expanded path is kept and probed: cut to 79 characters, the path of a
    // help file in a deep directory would name a different file, or none.
    name = expandPath(name);
    // Only a plain file is opened: the help file is never read, so a FIFO or device of that
    // name is passed over rather than waited on or refused.
    if (peekFileStart(name, 0).has_value() && fileExists(name)) file.openRead(name);
}

void saveStartupState(ScreenToolkit& toolkit) {
    setFullWindow(toolkit);
    pushScreen(toolkit);
}

}  // namespace zenor
