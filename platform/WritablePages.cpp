// SPDX-License-Identifier: MIT
#include "WritablePages.h"

#include <QtGlobal>

#if defined(Q_OS_WIN) || defined(Q_OS_WASM)
void PopulateWritablePages(void*, std::size_t) {}
#else
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

void PopulateWritablePages(void* start, std::size_t bytes)
{
    const auto pageMask = ~(std::uintptr_t(sysconf(_SC_PAGESIZE)) - 1);
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    // madvise needs a page-aligned start, so the range widens to whole pages: with 4096-byte
    // pages, 0x2000 bytes at 0x1010 become 0x1000 to 0x4000.
    const std::uintptr_t first = address & pageMask, end = (address + bytes + ~pageMask) & pageMask;
    // Failure is ignored: the pages then fault in when written.
    madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
}
#endif
