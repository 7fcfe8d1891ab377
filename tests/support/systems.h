#pragma once
// Marks a test that checks what only a POSIX host does; on Windows it is skipped with why.

#include <gtest/gtest.h>

#ifdef _WIN32
#define ZENOR_POSIX_ONLY(reason) GTEST_SKIP() << "POSIX only: " << (reason)
#else
#define ZENOR_POSIX_ONLY(reason) static_cast<void>(0)
#endif
