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

// Qt hands the work of a large fill or image conversion (the speed slider's groove) to a pool
// of threads in parts, one thread for each, and waits for them. Qt 6.4 takes its global pool,
// which starts at least one thread; from Qt 6.6 on a pool of its own, which Qt 6.8 leaves out
// where QT_NO_GUI_THREADPOOL is set, and then does the work on the calling thread.
[[maybe_unused]] constexpr bool kFillsTakeAPooledThread = QT_VERSION < QT_VERSION_CHECK(6, 6, 0);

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
// Besides the main thread, the start starts Qt's reader of the X connection, the thread of its
// D-Bus connection and, where fills take one, the pooled thread.
constexpr rlim_t kThreadsTheStartStarts = 2 + (kFillsTakeAPooledThread ? 1 : 0);
// Measured on X: beyond the descriptors the program was given, its start has at most these
// open at once: the connection to the X server, the wake-up descriptor of each thread's event
// loop, and two for reading files (a folder of Qt's plugins and a plugin in it, a font's
// settings).
constexpr rlim_t kFilesTheStartOpens = 1 + (1 + kThreadsTheStartStarts) + 2;
// Beyond the memory mapped before it (the libraries), the start maps a stack for each of its
// threads besides the main one, and the rest (the platform plugin, fonts, the windows'
// pictures): 9.5 MiB of address space measured, 16 allowed; 2.3 MiB of data (writable
// memory) measured, 8 allowed. More at a larger scale factor, whose pictures are larger.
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

void EndWhereAThreadFailed(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (SaysAThreadFailed(text))
        EndWith(WhyNoThread());
    passOnTo(type, context, text);
}

} // namespace

bool SaysAThreadFailed(const QString& message)
{
    return message.startsWith(QLatin1String("QThread::start: "));
}

void RefuseLimitsTooLow(const QByteArray& name)
{
    programName = name;
    RefuseLimitsTooLowForTheStart();
    passOnTo = qInstallMessageHandler(EndWhereAThreadFailed);
}

void HoldQtsThreadPoolsToTheStart()
{
#if QT_CONFIG(thread)
    if constexpr (kFillsTakeAPooledThread) {
        // One thread does the parts as well, one after another. Started now and never
        // expiring, it is not started again later.
        QThreadPool* pool = QThreadPool::globalInstance();
        pool->setMaxThreadCount(1);
        pool->setExpiryTimeout(-1);
        pool->start([] {});
    } else {
        qputenv("QT_NO_GUI_THREADPOOL", "1");
    }
#endif
}
