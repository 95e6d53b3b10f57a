/*
 * Replaces a file by filling a temporary in the same directory and renaming it over the target.
 * Once the temporary exists, each error goes through one lambda that closes and unlinks it.
 */
#include "platform/FileWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {
std::string Because(const std::string& what, int err) { return what + ": " + std::strerror(err); }
}  // namespace

bool FileWrite::Atomically(const std::string& path, const void* bytes, size_t size, std::string& error) {
    // A name of its own per write, so two writers of one file never share a temporary.
    std::vector<char> temp(path.begin(), path.end());
    for (char c : std::string(".XXXXXX.tmp")) temp.push_back(c);
    temp.push_back('\0');
    // The 4 is the length of ".tmp", which mkstemps keeps while it fills in the six X before it.
    int fd = ::mkstemps(temp.data(), 4);
    if (fd < 0) {
        error = Because(path + ": cannot create a temporary file beside it", errno);
        return false;
    }
    auto fail = [&](const std::string& what, int err) {
        error = Because(path + ": " + what, err);
        if (fd >= 0) ::close(fd);
        ::unlink(temp.data());
        return false;
    };
    const char* p = static_cast<const char*>(bytes);
    for (size_t left = size; left > 0;) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes sets no errno, so it is reported as a full disk rather than
        // retried forever.
        if (n <= 0) return fail("writing", n < 0 ? errno : ENOSPC);
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) return fail("flushing to the disk", errno);
    const int closed = ::close(fd);
    // Keeps `fail` from closing the descriptor a second time.
    fd = -1;
    if (closed != 0) return fail("closing", errno);
    if (::rename(temp.data(), path.c_str()) != 0) return fail("replacing it", errno);
    return true;
}
