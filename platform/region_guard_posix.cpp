// Mapped file content whose file another program cuts: the pages past the file's new end
// are gone from the mapping, and the first touch of one raises SIGBUS. Inside a guarded
// region the handler puts zeros in their place and marks the region cut; the run then
// ends with a read error at its next look, instead of the process dying without its report.

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstddef>
#include <cstdint>

#include "platform/host_files.h"

namespace zenor::hostfiles {

namespace {

struct Guard {
    // Null while the slot is free; set last, so the handler never sees half a guard.
    std::atomic<std::uintptr_t> start{0};
    std::size_t length = 0;
    volatile std::sig_atomic_t cut = 0;
};

// A run maps one file at a time; a few more slots serve callers that hold several.
constexpr std::size_t kGuards = 8;
Guard guards[kGuards];

std::uintptr_t pageSize = 0;
struct sigaction previousAction;

void onBusError(int signalNumber, siginfo_t* info, void* context) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (Guard& guard : guards) {
        const std::uintptr_t start = guard.start.load(std::memory_order_acquire);
        if (start == 0 || address < start || address - start >= guard.length) continue;
        // A file is cut at its end: everything from this page on is gone or soon will be.
        const std::uintptr_t page = address & ~(pageSize - 1);
        const std::size_t rest = start + guard.length - page;
        if (::mmap(reinterpret_cast<void*>(page), rest, PROT_READ,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) == MAP_FAILED) {
            break;
        }
        guard.cut = 1;
        return;
    }
    // Not a guarded region: what would have happened without this handler.
    if ((previousAction.sa_flags & SA_SIGINFO) != 0 && previousAction.sa_sigaction != nullptr) {
        previousAction.sa_sigaction(signalNumber, info, context);
        return;
    }
    if (previousAction.sa_handler != SIG_DFL && previousAction.sa_handler != SIG_IGN &&
        previousAction.sa_handler != nullptr) {
        previousAction.sa_handler(signalNumber);
        return;
    }
    // The faulting access runs again and ends the process as SIGBUS does by default.
    ::signal(SIGBUS, SIG_DFL);
}

bool installHandler() {
    static const bool installed = [] {
        pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        struct sigaction action {};
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO;
        ::sigemptyset(&action.sa_mask);
        return ::sigaction(SIGBUS, &action, &previousAction) == 0;
    }();
    return installed;
}

}  // namespace

bool guardRegion(const void* start, std::size_t length) {
    if (!installHandler()) return false;
    for (Guard& guard : guards) {
        if (guard.start.load(std::memory_order_relaxed) != 0) continue;
        guard.length = length;
        guard.cut = 0;
        guard.start.store(reinterpret_cast<std::uintptr_t>(start), std::memory_order_release);
        return true;
    }
    return false;
}

void unguardRegions(const void* region, std::size_t regionLength) {
    const auto from = reinterpret_cast<std::uintptr_t>(region);
    for (Guard& guard : guards) {
        const std::uintptr_t start = guard.start.load(std::memory_order_relaxed);
        if (start != 0 && start >= from && start - from < regionLength)
            guard.start.store(0, std::memory_order_release);
    }
}

bool regionWasCut(const void* start) {
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    for (const Guard& guard : guards) {
        if (guard.start.load(std::memory_order_acquire) == address) return guard.cut != 0;
    }
    return false;
}

}  // namespace zenor::hostfiles
