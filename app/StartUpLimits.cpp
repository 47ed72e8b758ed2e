// SPDX-License-Identifier: MIT
#include "StartUpLimits.h"

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <utility>

#if QT_CONFIG(thread)
#include <QThreadPool>
#endif

#if !defined(Q_OS_WIN) && !defined(Q_OS_WASM)
#include <dirent.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

QByteArray programName;
QtMessageHandler passOnTo = nullptr;

// Ends the start with the program's one line. The other threads are left as they are: the
// program ends without unwinding anything.
[[noreturn]] void EndWith(const QByteArray& line)
{
    std::fputs((programName + ": " + line + '\n').constData(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

#if !defined(Q_OS_WIN) && !defined(Q_OS_WASM)
// Measured with Qt 6.4 on X: beyond the descriptors the program was given, its start has at
// most six open at once: the connection to the X server, the wake-up descriptor of each of
// the four threads' event loops (the main thread's, those of Qt's X reader, of its D-Bus
// connection and of the pooled thread), and one file that is being read (a plugin, a font's
// settings).
constexpr rlim_t kFilesTheStartOpens = 6;
// Beyond the memory mapped before it (the libraries), the start maps a stack for each of its
// three threads besides the main one, and the rest (the platform plugin, fonts, the windows'
// pictures): 9.5 MiB of address space measured, 16 allowed; 2.3 MiB of data (writable
// memory) measured, 8 allowed. More at a larger scale factor, whose pictures are larger.
constexpr rlim_t kThreadsTheStartStarts = 3;
constexpr rlim_t kRestOfTheStartMapped = rlim_t(16) << 20;
constexpr rlim_t kRestOfTheStartWritable = rlim_t(8) << 20;

rlim_t Limit(int resource)
{
    rlimit limit{};
    return getrlimit(resource, &limit) == 0 ? limit.rlim_cur : RLIM_INFINITY;
}

// The descriptors open below the limit, which new ones cannot take; where /proc is not
// mounted, none is counted.
rlim_t FilesOpenBelow(rlim_t limit)
{
    DIR* folder = opendir("/proc/self/fd");
    if (!folder)
        return 0;
    rlim_t open = 0;
    while (const dirent* entry = readdir(folder)) {
        char* end = nullptr;
        const unsigned long descriptor = std::strtoul(entry->d_name, &end, 10);
        if (end != entry->d_name && *end == '\0' && int(descriptor) != dirfd(folder) && descriptor < limit)
            ++open;
    }
    closedir(folder);
    return open;
}

// The memory mapped now, as the limits count it: all of it against the address space's, the
// writable part against the data's; none where /proc is not mounted.
struct Mapped {
    rlim_t all = 0;
    rlim_t writable = 0;
};

Mapped MemoryMapped()
{
    unsigned long long all = 0, resident = 0, shared = 0, code = 0, libraries = 0, writable = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return {};
    const int read = std::fscanf(statm, "%llu %llu %llu %llu %llu %llu", &all, &resident, &shared, &code, &libraries,
                                 &writable);
    std::fclose(statm);
    const auto page = rlim_t(sysconf(_SC_PAGESIZE));
    return read == 6 ? Mapped{all * page, writable * page} : Mapped{};
}

rlim_t ThreadStackSize()
{
    pthread_attr_t attributes;
    std::size_t size = 0;
    if (pthread_getattr_default_np(&attributes) != 0)
        return 0;
    pthread_attr_getstacksize(&attributes, &size);
    pthread_attr_destroy(&attributes);
    return size;
}

// "ulimit -v 100000, ulimit -d 50000": the limits on memory that are set, in KiB as ulimit
// takes them.
QByteArray MemoryLimits()
{
    QByteArray limits;
    for (const auto& [resource, option] : {std::pair(RLIMIT_AS, "-v"), std::pair(RLIMIT_DATA, "-d")})
        if (const rlim_t limit = Limit(resource); limit != RLIM_INFINITY)
            limits += (limits.isEmpty() ? "ulimit " : ", ulimit ") + QByteArray(option) + ' '
                      + QByteArray::number(quint64(limit >> 10));
    return limits;
}

void RefuseLimitsTooLowForTheStart()
{
    if (const rlim_t files = Limit(RLIMIT_NOFILE); files != RLIM_INFINITY) {
        const rlim_t needed = FilesOpenBelow(files) + kFilesTheStartOpens;
        if (files < needed)
            EndWith("too few open files allowed (ulimit -n " + QByteArray::number(quint64(files)) + "; the start needs "
                    + QByteArray::number(quint64(needed)) + ")");
    }
    const Mapped mapped = MemoryMapped();
    const rlim_t stacks = kThreadsTheStartStarts * ThreadStackSize();
    for (const auto& [resource, option, needed] :
         {std::tuple(RLIMIT_AS, "-v", mapped.all + stacks + kRestOfTheStartMapped),
          std::tuple(RLIMIT_DATA, "-d", mapped.writable + stacks + kRestOfTheStartWritable)})
        if (const rlim_t limit = Limit(resource); limit < needed)
            EndWith("too little memory allowed (ulimit " + QByteArray(option) + ' ' + QByteArray::number(quint64(limit >> 10))
                    + "; the start needs " + QByteArray::number(quint64((needed + 1023) >> 10)) + ")");
}

// What keeps a thread from starting: too little memory for its stack, or too many threads
// and processes of the user.
QByteArray WhyNoThread()
{
    const std::size_t size = ThreadStackSize();
    void* stack = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (stack == MAP_FAILED) {
        const QByteArray limits = MemoryLimits();
        return "too little memory " + (limits.isEmpty() ? QByteArray("for a thread's stack")
                                                        : "allowed for a thread's stack (" + limits + ")");
    }
    munmap(stack, size);
    return "too many processes for another thread (ulimit -u " + QByteArray::number(quint64(Limit(RLIMIT_NPROC))) + ")";
}
#else
void RefuseLimitsTooLowForTheStart() {}

QByteArray WhyNoThread()
{
    return "a thread could not be started";
}
#endif

// Qt's words for a thread it could not start, at the start or later, where Qt would wait for
// ever for the work it gave the thread.
void EndWhereAThreadFailed(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.startsWith(QLatin1String("QThread::start: ")))
        EndWith(WhyNoThread());
    passOnTo(type, context, text);
}

} // namespace

void RefuseLimitsTooLow(const QByteArray& name)
{
    programName = name;
    RefuseLimitsTooLowForTheStart();
    passOnTo = qInstallMessageHandler(EndWhereAThreadFailed);
}

void StartTheOnePooledThread()
{
#if QT_CONFIG(thread)
    // Qt hands the work of a large fill (the speed slider's groove) to its pool in parts, one
    // thread for each, and waits for them: one thread does them as well, one after another.
    // Started now and never expiring, it is not started again later.
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(-1);
    pool->start([] {});
#endif
}
