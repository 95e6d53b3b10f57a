// A backend with no media libraries at all: no pictures, no text, no sound files. It exists so the engine core
// builds and runs on its own (tools, servers of the automation script, a port still bringing up its media), and
// so the seam between the core and a backend stays a real one: whatever the core needs from a backend is here.
#include "platform/audio/Audio.h"
#include "platform/core/RenderBackend.h"
#include "platform/core/WorkerThread.h"

namespace {
bool Unsupported(const char* what, std::string& error) {
    error = std::string(what) + " needs a media backend; this build has none";
    return false;
}
}  // namespace

bool ImageCodec::DecodeFile(const std::string&, DecodedImage&, std::string& error, float, bool, float) {
    return Unsupported("decoding a picture", error);
}
bool ImageCodec::DecodeFileBytes(const std::string&, const std::string&, DecodedImage&, std::string& error, float, bool, float) {
    return Unsupported("decoding a picture", error);
}
bool ImageCodec::DecodeBytes(const std::vector<uint8_t>&, DecodedImage&, std::string& error) {
    return Unsupported("decoding a picture", error);
}
bool ImageCodec::MeasureSvg(const std::string&, const std::string&, float, int& width, int& height) {
    width = height = 0;
    return false;
}
bool ImageCodec::EncodePNG(const DecodedImage&, std::vector<uint8_t>&, std::string& error) {
    return Unsupported("encoding a picture", error);
}
bool ImageCodec::SavePNG(const DecodedImage&, const std::string&, std::string& error) { return Unsupported("saving a picture", error); }

struct PngRowEncoder::State {};
PngRowEncoder::PngRowEncoder(std::shared_ptr<const DecodedImage>) {}
PngRowEncoder::~PngRowEncoder() = default;
bool PngRowEncoder::Step(int) { return true; }
bool PngRowEncoder::Result(std::vector<uint8_t>& bytes, std::string& error) {
    bytes.clear();
    return Unsupported("encoding a picture", error);
}

bool FontRenderer::Render(const std::string&, int, bool, int, DecodedImage&, std::string& error, LineAlign) {
    return Unsupported("drawing text", error);
}
bool FontRenderer::Measure(const std::string&, int, bool, int& w, int& h) {
    w = h = 0;
    return false;
}

bool AudioCodec::ReadInfo(const std::string&, Info&, std::string& error, const std::string*) {
    return Unsupported("reading a sound", error);
}

void WorkerThread::ReleaseThreadState() {}
