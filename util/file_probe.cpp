#include "util/file_probe.h"

#include <string>

#include "platform/dos_error.h"
#include "platform/files.h"
#include "util/text.h"

namespace zenor {

namespace {

// The whole name counts, up to a short string's 255 characters: cutting it to 79 (the
// DOS path limit) would report an existing file under a long directory as absent.
std::string probedName(std::string_view name) {
    std::string probed = cutText(name.substr(0, name.find('\0')), kShortStringCapacity);
    // No file bears the name " ", so an empty name is reported absent.
    if (probed.empty()) probed = " ";
    return probed;
}

}  // namespace

bool fileExists(std::string_view name) {
    return probeOpen(probedName(name)) == 0;
}

bool inputFileExists(std::string_view name) {
    const int code = probeOpen(probedName(name));
    if (code == 0) return true;
    if (code == dos::kFileNotFound || code == dos::kPathNotFound) return false;
    throw DosError(code, "open", std::string(name.substr(0, name.find('\0'))));
}

}  // namespace zenor
