/* Preloaded into the game: counts every write, flush (fsync, fdatasync) and naming (rename, link) of a file under
 * the folders of $FAULT_DIR (a list separated by ':', such as the data folder, the pictures folder and the photos'
 * work folder) and, at point number $FAULT_KILL_AT, kills the process with SIGKILL: before that point
 * ($FAULT_MODE=before, the default), or halfway through it ($FAULT_MODE=torn: half of a write's bytes written, a flush
 * or a naming done). With $FAULT_KILL_AT=0 it only counts, and prints the total to $FAULT_COUNT_FILE at exit. Used by
 * tools/fault_kill.sh; built as a preloadable module (target write_killer). */
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {
constexpr int kMaxDirs = 8;
char g_dirs[kMaxDirs][PATH_MAX];
size_t g_dirLens[kMaxDirs];
int g_dirCount;
long g_killAt;
int g_torn;
long g_count;

ssize_t (*real_write)(int, const void*, size_t);
ssize_t (*real_pwrite)(int, const void*, size_t, off_t);
ssize_t (*real_pwrite64)(int, const void*, size_t, off64_t);
ssize_t (*real_writev)(int, const struct iovec*, int);
int (*real_fsync)(int);
int (*real_fdatasync)(int);
int (*real_rename)(const char*, const char*);
int (*real_renameat)(int, const char*, int, const char*);
int (*real_renameat2)(int, const char*, int, const char*, unsigned);
int (*real_link)(const char*, const char*);
int (*real_linkat)(int, const char*, int, const char*, int);

void report() {
    const char* file = getenv("FAULT_COUNT_FILE");
    if (!file) return;
    FILE* f = fopen(file, "w");
    if (!f) return;
    fprintf(f, "%ld\n", g_count);
    fclose(f);
}

template <class F>
void Real(F& fn, const char* name) {
    fn = reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

__attribute__((constructor)) void setup() {
    Real(real_write, "write");
    Real(real_pwrite, "pwrite");
    Real(real_pwrite64, "pwrite64");
    Real(real_writev, "writev");
    Real(real_fsync, "fsync");
    Real(real_fdatasync, "fdatasync");
    Real(real_rename, "rename");
    Real(real_renameat, "renameat");
    Real(real_renameat2, "renameat2");
    Real(real_link, "link");
    Real(real_linkat, "linkat");
    if (const char* dirs = getenv("FAULT_DIR")) {
        char list[4 * PATH_MAX];
        snprintf(list, sizeof list, "%s", dirs);
        char* save = nullptr;
        for (char* d = strtok_r(list, ":", &save); d && g_dirCount < kMaxDirs; d = strtok_r(nullptr, ":", &save)) {
            // A folder the run makes later (the pictures) is named as given: it is made under a real parent.
            if (!realpath(d, g_dirs[g_dirCount])) snprintf(g_dirs[g_dirCount], PATH_MAX, "%s", d);
            g_dirLens[g_dirCount] = strlen(g_dirs[g_dirCount]);
            ++g_dirCount;
        }
    }
    const char* at = getenv("FAULT_KILL_AT");
    g_killAt = at ? atol(at) : 0;
    const char* mode = getenv("FAULT_MODE");
    g_torn = mode && strcmp(mode, "torn") == 0;
    atexit(report);
}

int Inside(const char* path) {
    for (int i = 0; i < g_dirCount; ++i)
        if (strncmp(path, g_dirs[i], g_dirLens[i]) == 0 && path[g_dirLens[i]] == '/') return 1;
    return 0;
}

// Whether fd is a file inside a watched folder.
int watched(int fd) {
    if (g_dirCount == 0) return 0;
    char link[64], target[PATH_MAX + 1];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0) return 0;
    target[n] = '\0';
    return Inside(target);
}

// Whether a path names something inside a watched folder: its folder resolved, as the call will.
int watchedPath(int dirfd, const char* path) {
    if (g_dirCount == 0 || !path) return 0;
    char full[2 * PATH_MAX + 2], folder[2 * PATH_MAX + 2], real[3 * PATH_MAX];
    if (path[0] == '/') {
        snprintf(full, sizeof full, "%s", path);
    } else {
        char base[PATH_MAX];
        if (dirfd == AT_FDCWD) {
            if (!getcwd(base, sizeof base)) return 0;
        } else {
            char link[64];
            snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
            ssize_t n = readlink(link, base, sizeof base - 1);
            if (n <= 0) return 0;
            base[n] = '\0';
        }
        snprintf(full, sizeof full, "%s/%s", base, path);
    }
    snprintf(folder, sizeof folder, "%s", full);
    char* slash = strrchr(folder, '/');
    if (!slash) return 0;
    *slash = '\0';
    if (!realpath(folder[0] ? folder : "/", real)) return Inside(full);
    size_t len = strlen(real);
    snprintf(real + len, sizeof real - len, "/%s", slash + 1);
    return Inside(real);
}

// Counts one point; returns whether the kill is due at it.
int due(int isWatched) {
    if (!isWatched) return 0;
    ++g_count;
    return g_killAt != 0 && g_count == g_killAt;
}

void die() {
    kill(getpid(), SIGKILL);
    _exit(137);
}

// A write: cut in half (torn) or not made at all (before).
template <class Call>
ssize_t Guarded(int fd, size_t size, Call call) {
    if (!due(watched(fd))) return call(size);
    if (g_torn && size >= 2) call(size / 2);
    die();
    return -1;
}

// A flush or a naming: not made (before) or made and then killed (torn), so both sides of it are covered.
template <class Call>
int Point(int isWatched, Call call) {
    if (!due(isWatched)) return call();
    if (g_torn) call();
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
    if (!due(watched(fd))) return real_writev(fd, iov, count);
    die();  // a torn vector write is cut before it starts
    return -1;
}

int fsync(int fd) {
    return Point(watched(fd), [&] { return real_fsync(fd); });
}

int fdatasync(int fd) {
    return Point(watched(fd), [&] { return real_fdatasync(fd); });
}

int rename(const char* from, const char* to) {
    return Point(watchedPath(AT_FDCWD, from) || watchedPath(AT_FDCWD, to), [&] { return real_rename(from, to); });
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    return Point(watchedPath(fromDir, from) || watchedPath(toDir, to), [&] { return real_renameat(fromDir, from, toDir, to); });
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    return Point(watchedPath(fromDir, from) || watchedPath(toDir, to),
                 [&] { return real_renameat2 ? real_renameat2(fromDir, from, toDir, to, flags) : -1; });
}

int link(const char* from, const char* to) {
    return Point(watchedPath(AT_FDCWD, from) || watchedPath(AT_FDCWD, to), [&] { return real_link(from, to); });
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
    return Point(watchedPath(fromDir, from) || watchedPath(toDir, to), [&] { return real_linkat(fromDir, from, toDir, to, flags); });
}
}  // extern "C"
