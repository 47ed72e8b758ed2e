// SPDX-License-Identifier: MIT
#pragma once

// Address space, of which only the pages that are written take memory; what is not made
// writable is out of bounds.

#include <QtGlobal>
#include <cstddef>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/mman.h>
#endif

class ReservedAddressSpace {
public:
    explicit ReservedAddressSpace(std::size_t bytes) : bytes(bytes)
    {
#ifdef Q_OS_WIN
        start = VirtualAlloc(nullptr, bytes, MEM_RESERVE, PAGE_NOACCESS);
#else
        start = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (start == MAP_FAILED)
            start = nullptr;
#endif
    }
    ~ReservedAddressSpace()
    {
        if (!start)
            return;
#ifdef Q_OS_WIN
        VirtualFree(start, 0, MEM_RELEASE);
#else
        munmap(start, bytes);
#endif
    }
    ReservedAddressSpace(const ReservedAddressSpace&) = delete;
    ReservedAddressSpace& operator=(const ReservedAddressSpace&) = delete;

    // The last `size` bytes made writable, or null where they cannot be.
    uchar* Writable(std::size_t size)
    {
        if (!start)
            return nullptr;
        auto* end = static_cast<uchar*>(start) + bytes;
#ifdef Q_OS_WIN
        return VirtualAlloc(end - size, size, MEM_COMMIT, PAGE_READWRITE) ? end - size : nullptr;
#else
        return mprotect(end - size, size, PROT_READ | PROT_WRITE) == 0 ? end - size : nullptr;
#endif
    }

private:
    std::size_t bytes;
    void* start;
};
