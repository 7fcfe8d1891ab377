/*
 * Holds the hook pointer that the inline wrappers test, and turns an armed hook's answer into what
 * the caller of a system call expects: a result of -1 with errno set. The gathered write is put
 * together here, because a lowered byte count has to be spread over its pieces.
 */
#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/fault_injection.h"

namespace zenor::sys {

FaultHook* faultHook = nullptr;

const char* callName(Call call) {
    switch (call) {
        case Call::Open:
            return "open";
        case Call::Probe:
            return "probe";
        case Call::Read:
            return "read";
        case Call::Write:
            return "write";
        case Call::Close:
            return "close";
        case Call::Rename:
            return "rename";
        case Call::Remove:
            return "remove";
        case Call::Stat:
            return "stat";
        case Call::Truncate:
            return "truncate";
        case Call::List:
            return "list";
        case Call::Lock:
            return "lock";
        case Call::Sync:
            return "sync";
        case Call::Link:
            return "link";
    }
    return "call";
}

// Needs faultHook to be set, which fails() checks first. errno is set after the hook has returned,
// so nothing the hook does can overwrite it.
bool detail::injected(Call call, std::size_t* bytes) {
    const int failure = faultHook->before(call, bytes);
    if (failure == 0) return false;
    errno = failure;
    return true;
}

ssize_t pwritev(int fd, const iovec* pieces, int count, off_t offset) {
    std::size_t total = 0;
    for (int i = 0; i < count; ++i)
        total += pieces[i].iov_len;
    std::size_t allowed = total;
    if (fails(Call::Write, &allowed)) return -1;
    if (allowed >= total) return ::pwritev(fd, pieces, count, offset);
    // Fewer bytes: the leading pieces that fit, the last one cut.
    std::vector<iovec> shorter;
    // With pieces of 4, 6 and 5 bytes and 7 allowed, the list becomes 4 and 3, and the third piece
    // is left out.
    for (int i = 0; i < count && allowed > 0; ++i) {
        const std::size_t take = std::min(allowed, pieces[i].iov_len);
        shorter.push_back({pieces[i].iov_base, take});
        allowed -= take;
    }
    // Empty only when 0 bytes were allowed; total was above 0 then, so pieces[0] exists.
    if (shorter.empty()) shorter.push_back({pieces[0].iov_base, 0});
    return ::pwritev(fd, shorter.data(), static_cast<int>(shorter.size()), offset);
}

}  // namespace zenor::sys
