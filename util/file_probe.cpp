#include "util/file_probe.h"

#include "platform/files.h"
#include "util/text.h"

namespace zenor {

// The whole name counts, up to a short string's 255 characters: cutting it to 79 (the
// DOS path limit) would report an existing file under a long directory as absent.
bool fileExists(std::string_view name) {
    std::string probed = cutText(name.substr(0, name.find('\0')), kShortStringCapacity);
    // No file bears the name " ", so an empty name is reported absent.
    if (probed.empty()) probed = " ";
    return probeOpen(probed) == 0;
}

}  // namespace zenor
