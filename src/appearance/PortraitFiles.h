#pragma once
// The files of one couple portrait: the picture itself and a small thumbnail beside it for the couple list, kept in
// step with it. Everything here reads and writes files only, so it runs on the engine's background threads.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/RenderBackend.h"

// One portrait write (PortraitFiles::Write) cut into short steps: a band of rows of encoding, a file written, the
// thumbnail made. A worker runs the steps back to back; a run without threads runs a few at each frame.
class PortraitWrite {
public:
    PortraitWrite(std::string portraitPath, std::shared_ptr<const DecodedImage> portrait);
    // Does the next step; true once the write is finished, written or failed (then Ok and Error tell).
    bool Step();
    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }

    // Rows encoded in one step: a few hundred kilobytes of pixels.
    static constexpr int kRowsPerStep = 64;

private:
    enum class Stage { EncodePortrait, WritePortrait, MakeThumbnail, EncodeThumbnail, WriteThumbnail, Done };
    bool Fail(std::string error);
    bool WriteEncoded(const std::string& path);
    std::string path_;
    std::shared_ptr<const DecodedImage> portrait_, thumbnail_;
    std::unique_ptr<PngRowEncoder> encoder_;
    Stage stage_ = Stage::EncodePortrait;
    bool ok_ = false;
    std::string error_;
};

class PortraitFiles {
public:
    PortraitFiles() = delete;

    // The thumbnail fits in this box, keeping the portrait's shape: about twice what a list entry shows on a
    // phone-sized screen.
    static constexpr int kThumbWidth = 200, kThumbHeight = 250;
    // A portrait file larger than this is not one (it is read whole into memory).
    static constexpr size_t kMaxFileBytes = 64u << 20;

    // "<portrait>.thumb", beside the portrait.
    static std::string ThumbnailPath(const std::string& portraitPath);
    // The picture scaled down to fit the thumbnail box (each pixel the average of the area it covers).
    static DecodedImage MakeThumbnail(const DecodedImage& portrait);

    // Writes the portrait, then its thumbnail, each replacing its file whole. A thumbnail that can't be written
    // leaves an older one that no longer counts (it is made again when the list needs it).
    static bool Write(const std::string& portraitPath, const DecodedImage& portrait, std::string& error);
    // Reads and decodes a picture file. False, with the reason, for a file that is unreadable, not a PNG, larger
    // than a portrait can be, or damaged.
    static bool Read(const std::string& path, DecodedImage& out, std::string& error);
    // The thumbnail counts when it is at least as new as the portrait: the portrait is always written first.
    static bool ThumbnailInStep(const std::string& portraitPath);

    enum class Loaded { Picture, NoPortrait, Failed };
    // What a couple-list entry shows: the thumbnail when it is in step; otherwise the portrait, scaled down, with
    // the thumbnail made from it for the next time. `problems` gets a line for each damaged or unwritable file.
    static Loaded LoadThumbnail(const std::string& portraitPath, DecodedImage& out, std::vector<std::string>& problems);
    // The portrait itself, for where it is shown large.
    static Loaded LoadPortrait(const std::string& portraitPath, DecodedImage& out, std::vector<std::string>& problems);

    // Deletes both files. False, with the reason, when the portrait was there and could not be deleted; a missing
    // portrait sets `missing`.
    static bool Remove(const std::string& portraitPath, bool& missing, std::string& error);
};
