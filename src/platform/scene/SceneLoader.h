#pragma once
// Scene and template files (JSON) read through the reflection tables. Parsing and picture decoding may run
// on a loading thread; building objects runs on the main thread.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Value.h"

class Resources;

// A refused file: the message names the file and the place (line and column, or object and field).
class SceneLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A picture a file names, at the raster scale it asks for (SVG only).
struct ImageRef {
    std::string path;
    float scale = 1.0f;
    bool operator<(const ImageRef& o) const { return path != o.path ? path < o.path : scale < o.scale; }
};

struct ParsedFile {
    std::string path;  // as given, for messages
    Value root;
    std::vector<ImageRef> images;  // pictures the file names, for decoding ahead
    std::vector<std::string> templates;  // template references ("Name", or a "template:" path), for parsing ahead
    std::vector<std::string> clips;  // other JSON files the file names (animation clips), for reading ahead
    std::vector<std::string> sounds;  // sound files the file names, for reading ahead
};

class SceneLoader {
public:
    // Reads and parses a file. Throws SceneLoadError.
    static std::shared_ptr<ParsedFile> Parse(const std::string& path);
    static Value ParseText(const std::string& text, const std::string& pathForMessages);
    // A file's text as Parse reads it, with the pictures and templates it names.
    static std::shared_ptr<ParsedFile> FromText(const std::string& text, const std::string& pathForMessages);
    // Parses, on a loading thread, every template file that `file` pulls in (directly or through other
    // templates) and is not in `known`. A file that can't be parsed is left out: it is reported when it is used.
    static void ParseTemplatesAhead(const ParsedFile& file, const std::string& templatesDir, const std::set<std::string>& known,
                                    std::map<std::string, std::shared_ptr<ParsedFile>>& out);
    // Reads the sizes of the vector pictures these files name, on several threads, so that a build that makes
    // them without their pixels reads no file on the frame; stops early once `stop` says so.
    static void PreMeasure(const std::vector<const ParsedFile*>& files, Resources& resources, const std::function<bool()>& stop = {});
    // Decodes the pictures of these files ahead of use, on several threads; stops early once `stop` says so.
    static void PreDecode(const std::vector<const ParsedFile*>& files, Resources& resources, const std::function<bool()>& stop = {});
    // The background colour of the first camera the file sets one on, as the scene will clear the screen
    // with it; the fallback when there is none or it can't be read.
    static Color FirstCameraColour(const ParsedFile& file, Color fallback);
    // Builds a scene's objects and sets their fields. Throws SceneLoadError.
    static std::unique_ptr<Scene> BuildScene(const ParsedFile& file, const std::string& sceneName);
    // Builds a template's object tree (never active in a scene). Throws SceneLoadError.
    static std::unique_ptr<SceneObject> BuildTemplate(const ParsedFile& file);
};

// Object templates by name: data/templates/<name>.json, loaded on first use.
class Templates {
public:
    explicit Templates(std::string dir) : dir_(std::move(dir)) {}
    // Throws SceneLoadError for a broken or missing file.
    SceneObject* Get(const std::string& name);
    SceneObject* TryGet(const std::string& name, std::string& error);
    // A file parsed ahead on a loading thread: TryGet builds from it instead of reading the file again.
    void AddParsed(const std::string& name, std::shared_ptr<ParsedFile> parsed);
    // The names of the templates built so far.
    std::set<std::string> LoadedNames() const;
    // Whether a file for `name` is known to be there without looking: the template was built, or parsed ahead.
    bool Known(const std::string& name) const { return loaded_.count(name) || parsed_.count(name); }
    void Clear();
    std::string FileOf(const std::string& name) const;
    const std::string& Dir() const { return dir_; }

private:
    std::string dir_;
    std::map<std::string, std::unique_ptr<SceneObject>> loaded_;
    std::map<std::string, std::shared_ptr<ParsedFile>> parsed_;
    std::set<std::string> loading_;
};

// Copies an object tree: components through their copy constructors, references inside the tree
// pointed at the copies.
std::unique_ptr<SceneObject> CloneTree(const SceneObject& original);
