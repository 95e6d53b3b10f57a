/*
 * Replaces a file by filling a temporary in the same folder and renaming it over the target. Bytes
 * are written, synced and closed before the rename, and the folder is synced after it. A failure
 * up to the rename goes through one exit that closes and unlinks the temporary. The name check
 * rebuilds the same pattern from the shared constants.
 */
#include "platform/store/FileWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The literal 4s in IsTemporaryName are this suffix's length; change them together.
constexpr const char* kTempSuffix = ".tmp";
constexpr size_t kRandomChars = 6;  // mkstemps' "XXXXXX"

std::string Reason(const std::string& what, int err) { return what + ": " + std::strerror(err); }

// write may accept fewer bytes than asked, so the loop advances past them and retries the rest.
// Size 0 succeeds without a call.
bool WriteAll(int fd, const char* data, size_t size, int& err) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        if (n == 0) {  // no progress and no error: a full device reports it this way on some systems
            err = ENOSPC;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// "a.db" gives ".", "/a.db" gives "/", "/x/a.db" gives "/x".
std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool FileWrite::Atomically(const std::string& path, const void* bytes, size_t size, std::string& error) {
    // mkstemps overwrites the X's in place, so it needs a writable, NUL-terminated buffer.
    std::vector<char> temp(path.begin(), path.end());
    const std::string pattern = "." + std::string(kRandomChars, 'X') + kTempSuffix;
    temp.insert(temp.end(), pattern.begin(), pattern.end());
    temp.push_back('\0');
    int fd = ::mkstemps(temp.data(), static_cast<int>(std::strlen(kTempSuffix)));
    if (fd < 0) {
        error = Reason(path + ": cannot create a temporary file beside it", errno);
        return false;
    }
    const std::string tempPath = temp.data();
    auto giveUp = [&](const std::string& what, int err) {
        error = Reason(path + ": " + what, err);
        if (fd >= 0) ::close(fd);
        ::unlink(tempPath.c_str());
        return false;
    };

    int err = 0;
    if (!WriteAll(fd, static_cast<const char*>(bytes), size, err)) return giveUp("writing", err);
    // Data on the disk before the name moves: otherwise a power cut could leave the new name on empty blocks.
    if (::fsync(fd) != 0) return giveUp("flushing to the disk", errno);
    const int closed = ::close(fd);
    // Cleared even when close failed, so giveUp doesn't close the descriptor a second time.
    fd = -1;
    if (closed != 0) return giveUp("closing", errno);
    if (::rename(tempPath.c_str(), path.c_str()) != 0) return giveUp("replacing it", errno);

    // The rename itself lives in the folder; a file system that can't sync folders has nothing to flush.
    int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        int syncErr = ::fsync(dir) == 0 ? 0 : errno;
        ::close(dir);
        // The rename has already happened: false here means the new bytes are in place but might
        // not survive a power cut.
        if (syncErr != 0 && syncErr != EINVAL && syncErr != ENOTSUP && syncErr != EROFS) {
            error = Reason(path + ": written, but its folder could not be flushed to the disk", syncErr);
            return false;
        }
    }
    return true;
}

bool FileWrite::IsTemporaryName(const std::string& fileName) {
    const size_t tail = 1 + kRandomChars + std::strlen(kTempSuffix);
    // tail is 1 + 6 + 4 = 11, so ".abc123.tmp" alone is refused and "a.abc123.tmp" passes.
    if (fileName.size() <= tail || fileName.compare(fileName.size() - 4, 4, kTempSuffix) != 0) return false;
    if (fileName[fileName.size() - tail] != '.') return false;
    for (size_t i = fileName.size() - tail + 1; i < fileName.size() - 4; ++i) {
        const char c = fileName[i];
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum) return false;
    }
    return true;
}
