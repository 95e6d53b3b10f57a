/* Preloaded into the game: counts every write to a file under $FAULT_DIR and, at write number $FAULT_KILL_AT,
 * kills the process with SIGKILL, either before that write ($FAULT_MODE=before, the default) or after writing half
 * of its bytes ($FAULT_MODE=torn). With $FAULT_KILL_AT=0 it only counts, and prints the total to $FAULT_COUNT_FILE
 * at exit. Used by tools/fault_kill.sh; built as a preloadable module (target write_killer). */
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {
char g_dir[4096];
size_t g_dirLen;
long g_killAt;
int g_torn;
long g_count;

ssize_t (*real_write)(int, const void*, size_t);
ssize_t (*real_pwrite)(int, const void*, size_t, off_t);
ssize_t (*real_pwrite64)(int, const void*, size_t, off64_t);
ssize_t (*real_writev)(int, const struct iovec*, int);

void report() {
    const char* file = getenv("FAULT_COUNT_FILE");
    if (!file) return;
    FILE* f = fopen(file, "w");
    if (!f) return;
    fprintf(f, "%ld\n", g_count);
    fclose(f);
}

__attribute__((constructor)) void setup() {
    real_write = reinterpret_cast<decltype(real_write)>(dlsym(RTLD_NEXT, "write"));
    real_pwrite = reinterpret_cast<decltype(real_pwrite)>(dlsym(RTLD_NEXT, "pwrite"));
    real_pwrite64 = reinterpret_cast<decltype(real_pwrite64)>(dlsym(RTLD_NEXT, "pwrite64"));
    real_writev = reinterpret_cast<decltype(real_writev)>(dlsym(RTLD_NEXT, "writev"));
    const char* dir = getenv("FAULT_DIR");
    if (dir && realpath(dir, g_dir)) g_dirLen = strlen(g_dir);
    const char* at = getenv("FAULT_KILL_AT");
    g_killAt = at ? atol(at) : 0;
    const char* mode = getenv("FAULT_MODE");
    g_torn = mode && strcmp(mode, "torn") == 0;
    atexit(report);
}

// Whether fd is a file inside the watched folder.
int watched(int fd) {
    if (g_dirLen == 0) return 0;
    char link[64], target[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0) return 0;
    target[n] = '\0';
    return strncmp(target, g_dir, g_dirLen) == 0 && target[g_dirLen] == '/';
}

// Counts one write; returns how many of `size` bytes may go out before the kill (size when no kill is due).
size_t admit(int fd, size_t size) {
    if (!watched(fd)) return size;
    ++g_count;
    if (g_killAt == 0 || g_count != g_killAt) return size;
    if (!g_torn || size < 2) kill(getpid(), SIGKILL);
    return size / 2;
}

void die() {
    kill(getpid(), SIGKILL);
    _exit(137);
}

// Runs `call(bytes)` for the whole write, or for the bytes allowed before the kill and then dies.
template <class Call>
ssize_t Guarded(int fd, size_t size, Call call) {
    size_t allowed = admit(fd, size);
    if (allowed == size) return call(size);
    call(allowed);
    die();
    return -1;
}
}  // namespace

extern "C" {

ssize_t write(int fd, const void* buf, size_t size) {
    return Guarded(fd, size, [&](size_t n) { return real_write(fd, buf, n); });
}

ssize_t pwrite(int fd, const void* buf, size_t size, off_t offset) {
    return Guarded(fd, size, [&](size_t n) { return real_pwrite(fd, buf, n, offset); });
}

ssize_t pwrite64(int fd, const void* buf, size_t size, off64_t offset) {
    return Guarded(fd, size, [&](size_t n) { return real_pwrite64(fd, buf, n, offset); });
}

ssize_t writev(int fd, const struct iovec* iov, int count) {
    size_t total = 0;
    for (int i = 0; i < count; ++i) total += iov[i].iov_len;
    size_t allowed = admit(fd, total);
    if (allowed == total) return real_writev(fd, iov, count);
    die();  // a torn vector write is cut before it starts
    return -1;
}
}  // extern "C"
