#pragma once
// Scene and template files (JSON) read through the reflection tables. Parsing and picture decoding may run
// on a loading thread; building objects runs on the main thread.
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/Value.h"

class Resources;

// A refused file: the message names the file and the place (line and column, or object and field).
class SceneLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ParsedFile {
    std::string path;     // as given, for messages
    Value root;
    std::vector<std::string> images;  // picture paths the file names, for decoding ahead
};

class SceneLoader {
public:
    // Reads and parses a file. Throws SceneLoadError.
    static std::shared_ptr<ParsedFile> Parse(const std::string& path);
    static Value ParseText(const std::string& text, const std::string& pathForMessages);
    static void PreDecode(const ParsedFile& file, Resources& resources);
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
    void Clear();
    std::string FileOf(const std::string& name) const;

private:
    std::string dir_;
    std::map<std::string, std::unique_ptr<SceneObject>> loaded_;
    std::set<std::string> loading_;
};

// Copies an object tree: components through their copy constructors, references inside the tree
// pointed at the copies.
std::unique_ptr<SceneObject> CloneTree(const SceneObject& original);
