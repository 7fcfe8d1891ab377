#pragma once
// A host file handle as the Win32 calls take it, and the failure they report (Windows only).

#include <windows.h>

#include "platform/host_files.h"

namespace zenor::hostfiles {

inline HANDLE handleOf(Handle file) {
    return reinterpret_cast<HANDLE>(file);
}

inline HostError lastError() {
    return static_cast<HostError>(::GetLastError());
}

}  // namespace zenor::hostfiles
