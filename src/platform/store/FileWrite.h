#pragma once
#include <cstddef>
#include <string>

// Replacing a file so that its name only ever holds the old bytes or all of the new ones.
namespace FileWrite {

// Writes `size` bytes to a temporary "<path>.XXXXXX.tmp" beside `path`, flushes them to the disk, renames the
// temporary over `path` and flushes the folder. Every step is checked: a full disk, a short write or a failed
// close leaves the old file as it was, removes the temporary and says why in `error`. Touches no shared state and
// logs nothing, so it may run on any thread.
bool Atomically(const std::string& path, const void* bytes, size_t size, std::string& error);

// The name pattern of the temporaries above, for cleaning up after a write that a kill cut short.
bool IsTemporaryName(const std::string& fileName);

}  // namespace FileWrite
