#pragma once
#include <cstddef>
#include <string>

// Replacing a file so that its name only ever holds the old bytes or all of the new ones.
namespace FileWrite {

// Writes the bytes to a temporary file beside `path`, flushes them to the disk and renames the temporary over
// `path`. A failure leaves the old file as it was, removes the temporary and says why in `error`. Logs nothing and
// touches no shared state, so it may run on any thread.
bool Atomically(const std::string& path, const void* bytes, size_t size, std::string& error);

}  // namespace FileWrite
