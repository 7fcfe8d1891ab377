// Windows reads a file's content into memory of its own (host_files_win32.cpp): no region is
// ever mapped from a file, so none needs a guard.

#include "platform/host_files.h"

namespace zenor::hostfiles {

bool guardRegion(const void* /*start*/, std::size_t /*length*/) {
    return false;
}

void unguardRegions(const void* /*region*/, std::size_t /*regionLength*/) {}

bool regionWasCut(const void* /*start*/) {
    return false;
}

}  // namespace zenor::hostfiles
