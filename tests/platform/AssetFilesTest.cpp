// Designer data comes through the platform's asset reader: the desktop's folder reader, and a reader that is no
// folder at all (as a phone's package or a browser's preloaded files) serving scenes, templates, settings and
// term tables to an engine that finds none of them on disk. Permissions ask the same services.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../TestWorld.h"
#include "platform/core/Application.h"
#include "platform/core/AssetFiles.h"
#include "platform/core/Permissions.h"
#include "platform/core/PlatformServices.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Localization.h"

namespace {

// Needs just the temporary folder and its Write helper, so the engine and the store are switched
// off.
class FolderAssetFilesTest : public WorldTest {
protected:
    FolderAssetFilesTest() : WorldTest({.engine = false, .store = false}) {}
    FolderAssetFiles files;
};

TEST_F(FolderAssetFilesTest, ReadsExistsAndListsFilesOnly) {
    Write("scenes/B.json", "{\"objects\": []}");
    Write("scenes/A.json", "");
    Write("scenes/sub/C.json", "{}");
    const std::string scenes = (dir / "scenes").string();

    // Starts with old text so that a read which merely appends, or leaves the buffer alone, is
    // noticed.
    std::string bytes = "old", error;
    EXPECT_TRUE(files.Read(scenes + "/B.json", bytes, error)) << error;
    EXPECT_EQ(bytes, "{\"objects\": []}");
    // An empty file is a success with no bytes; the return value is what tells it from a failure.
    EXPECT_TRUE(files.Read(scenes + "/A.json", bytes, error));
    EXPECT_EQ(bytes, "");

    // A folder fails just like a missing file: the buffer is emptied and the error names the path.
    for (const std::string& bad : {scenes + "/Missing.json", scenes + "/sub"}) {
        bytes = "old";
        error.clear();
        EXPECT_FALSE(files.Read(bad, bytes, error)) << bad;
        EXPECT_EQ(bytes, "") << bad;
        EXPECT_NE(error.find(bad), std::string::npos) << error;
    }
    EXPECT_TRUE(files.Exists(scenes + "/A.json"));
    EXPECT_FALSE(files.Exists(scenes + "/sub"));
    EXPECT_FALSE(files.Exists(scenes + "/Missing.json"));

    // Plain names without the folder, sorted although B was written first, with the subfolder and
    // its contents left out. A missing folder gives an empty list, not an error.
    EXPECT_EQ(files.List(scenes), (std::vector<std::string>{"A.json", "B.json"}));
    EXPECT_TRUE(files.List(scenes + "/none").empty());
}

// Files held in memory under made-up paths, counting what was read.
class MemoryAssetFiles : public AssetFiles {
public:
    std::map<std::string, std::string> files;
    // Mutable because Read is const. Failed lookups aren't counted.
    mutable std::map<std::string, int> reads;

    bool Read(const std::string& path, std::string& bytes, std::string& error) const override {
        auto it = files.find(path);
        if (it == files.end()) {
            error = path + ": not in the package";
            return false;
        }
        ++reads[path];
        bytes = it->second;
        return true;
    }
    bool Exists(const std::string& path) const override { return files.count(path) > 0; }
    // Empty whatever the path, so anything served from here must be asked for by name.
    std::vector<std::string> List(const std::string&) const override { return {}; }
};

// Stands in for a platform whose data is no folder. It records the links it is given and refuses
// the camera alone, so a test can tell its answers from a script's.
class PackageServices : public PlatformServices {
public:
    MemoryAssetFiles package;
    std::vector<std::string> opened;
    std::string DataDir() const override { return ""; }
    std::string CacheDir() const override { return ""; }
    std::string PicturesDir(const std::string& album) const override { return album; }
    std::string AssetsDir() const override { return "package:"; }
    const AssetFiles& Assets() const override { return package; }
    bool OpenURL(const std::string& url) override {
        opened.push_back(url);
        // Reports failure even though the link is recorded, so the test can see this result passed
        // back to the caller.
        return false;
    }
    bool PermissionGranted(const std::string& name) const override { return name != "camera"; }
};

// Nothing the engine reads is on disk: every file is in the installed reader.
class PackageTest : public WorldTest {
protected:
    PackageTest() : WorldTest({.store = false}) {}
    // The base SetUp runs first, so nothing it sets up can replace the services installed here.
    // The fixture keeps its own pointer to them for adding files and reading the counts.
    void SetUp() override {
        WorldTest::SetUp();
        services = std::make_shared<PackageServices>();
        Application::SetServices(services);
    }
    // Keys must be the exact paths the engine will ask for, so they are built by the engine's own
    // resolver and not written by hand.
    std::string Asset(const std::string& relative) const { return engine->GetResources().FullPath(relative); }
    std::shared_ptr<PackageServices> services;
};

TEST_F(PackageTest, ScenesTemplatesSettingsAndTermsComeFromTheInstalledReader) {
    auto& files = services->package.files;
    files[Asset("scenes/Packed.json")] = R"({"objects": [{"name": "Root", "children": [{"template": "Box", "name": "Crate"}]}]})";
    files[Asset("templates/Box.json")] = R"({"name": "Box", "children": [{"name": "Lid"}]})";
    files[Asset("settings.json")] = R"({"productName": "Packed Duo"})";
    files[Asset("locale/en.json")] = R"({"ui/go": "Go from the package"})";
    // Guards the premise: were one of these files on disk, the test could pass without the
    // installed reader.
    for (const auto& [path, text] : files) ASSERT_FALSE(std::filesystem::exists(path)) << path;

    ASSERT_TRUE(LoadSceneNamed("Packed")) << engine->FatalMessage();
    // Proves both files were used: Crate is the name the scene gives the template's root, and Lid
    // exists only in the template.
    EXPECT_NE(Find("Root/Crate/Lid"), nullptr);
    EXPECT_TRUE(Settings::Load(Asset("settings.json")));
    EXPECT_EQ(Application::productName(), "Packed Duo");
    Localization::SetLocaleFolder(Asset("locale"));
    Localization::SetLanguage("en");
    EXPECT_EQ(Localization::Get("ui/go"), "Go from the package");
    // Exactly one read per file. Indexing the map gives 0 for a path that was never read, so a
    // skipped file fails here too.
    for (const auto& [path, text] : files) EXPECT_EQ(services->package.reads[path], 1) << path;
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();

    // A file the package lacks is reported as missing, as one missing from a folder.
    EXPECT_FALSE(LoadSceneNamed("Absent"));
    EXPECT_NE(engine->FatalMessage().find("Absent.json"), std::string::npos) << engine->FatalMessage();
}

TEST_F(PackageTest, LinksAndPermissionsGoToTheServicesUnlessAScriptAnswered) {
    EXPECT_FALSE(Application::OpenURL("https://example.org/privacy"));
    EXPECT_EQ(services->opened, (std::vector<std::string>{"https://example.org/privacy"}));
    // The address is remembered although the service returned false.
    EXPECT_EQ(Application::LastOpenedURL(), "https://example.org/privacy");

    EXPECT_TRUE(Permissions::HasUserAuthorizedPermission("storage"));
    EXPECT_FALSE(Permissions::HasUserAuthorizedPermission("camera"));
    // Both answers go against the service, which grants storage and refuses the camera, so a
    // script's answer is shown to win in either direction.
    Permissions::SetAnswer("camera", true);
    Permissions::SetAnswer("storage", false);
    EXPECT_TRUE(Permissions::HasUserAuthorizedPermission("camera"));
    EXPECT_FALSE(Permissions::HasUserAuthorizedPermission("storage"));
}

}  // namespace
