/*
 * Serves designer data from files on disk. The reader holds no state and queries the file system
 * through error codes, so a missing file or folder comes back as a result, not an exception.
 */
#include "platform/core/AssetFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

bool FolderAssetFiles::Read(const std::string& path, std::string& bytes, std::string& error) const {
    bytes.clear();
    std::error_code ec;
    // On Linux a folder opens as a stream and fails only when read, so it is caught first.
    if (fs::is_directory(path, ec)) {
        error = path + ": is a folder, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": can't read the file";
        return false;
    }
    // In blocks: taken a character at a time, reading was over a third of a scene's loading thread.
    if (const auto size = fs::file_size(path, ec); !ec) bytes.reserve(static_cast<size_t>(size));
    std::string block(size_t{1} << 16, '\0');
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        // The last read falls short and ends the loop, but its bytes still count: 100000 bytes
        // arrive as 65536 and 34464.
        bytes.append(block.data(), static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) {
        bytes.clear();
        error = path + ": reading the file failed";
        return false;
    }
    return true;
}

bool FolderAssetFiles::Exists(const std::string& path) const {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::vector<std::string> FolderAssetFiles::List(const std::string& folder) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // A separate error code, so that one unreadable entry is skipped without ending the
        // listing.
        std::error_code typeEc;
        if (it->is_regular_file(typeEc)) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}
