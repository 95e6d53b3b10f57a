// Where the game puts its files when the environment is thin: no HOME, no xdg-user-dir.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "app/AppPaths.h"

namespace {

// Sets variables for one test and puts every one back as it was.
class EnvGuard {
public:
    // Only the first call for a name saves its value, so setting it again in the same test still
    // restores the original. A nullopt removes the variable, while "" leaves it set but empty, and
    // the tests tell the two apart.
    void Set(const std::string& name, const std::optional<std::string>& value) {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name.c_str());
            // Copied into a string at once, because the pointer from getenv may not survive the
            // setenv below.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) setenv(name.c_str(), value->c_str(), 1);
        else unsetenv(name.c_str());
    }
    // Runs on an early return from a failed ASSERT as well, so no change reaches the next test.
    ~EnvGuard() {
        for (auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

private:
    // A nullopt here records that the variable did not exist.
    std::map<std::string, std::optional<std::string>> saved_;
};

std::string PasswordHome() {
    // Looks up the real user id and never reads HOME, which makes it an independent answer to
    // compare with. No entry gives "".
    const passwd* pw = getpwuid(getuid());
    return pw && pw->pw_dir ? pw->pw_dir : "";
}

TEST(AppPathsTest, WithoutHomeTheFoldersComeFromThePasswordDatabaseNeverTheWorkingFolder) {
    ASSERT_FALSE(PasswordHome().empty()) << "this user has no entry in the password database";
    // HOME missing and HOME empty must give the same folders. The guard lives inside the loop, so
    // each round starts from the real environment.
    for (const std::optional<std::string>& home : {std::optional<std::string>(), std::optional<std::string>("")}) {
        EnvGuard env;
        env.Set("HOME", home);
        env.Set("XDG_DATA_HOME", std::nullopt);
        // Set but empty, unlike the data variable above: both must fall back to the folder under
        // home.
        env.Set("XDG_CACHE_HOME", "");
        env.Set("XDG_PICTURES_DIR", std::nullopt);
        env.Set("PATH", "/nonexistent");  // no xdg-user-dir either
        EXPECT_EQ(AppPaths::HomeDir(), PasswordHome());
        EXPECT_EQ(AppPaths::DefaultDataDir(), PasswordHome() + "/.local/share/atelier-duo");
        EXPECT_EQ(AppPaths::DefaultCacheDir(), PasswordHome() + "/.cache/atelier-duo");
        EXPECT_EQ(AppPaths::DefaultPicturesDir("Album"), PasswordHome() + "/Pictures/Album");
    }
}

TEST(AppPathsTest, WithoutXdgUserDirThePicturesFolderIsXdgPicturesDirElseHomePictures) {
    EnvGuard env;
    env.Set("PATH", "/nonexistent");
    // A made-up home shows that the result is built from the variable and not from the password
    // database.
    env.Set("HOME", "/home/someone");
    // With both variables set this one must win; removing it below brings back the Pictures folder
    // under HOME.
    env.Set("XDG_PICTURES_DIR", "/media/photos");
    EXPECT_EQ(AppPaths::DefaultPicturesDir("Atelier Duo"), "/media/photos/Atelier Duo");
    env.Set("XDG_PICTURES_DIR", std::nullopt);
    EXPECT_EQ(AppPaths::DefaultPicturesDir("Atelier Duo"), "/home/someone/Pictures/Atelier Duo");
}

TEST(AppPathsTest, AWindowNeedsADisplay) {
    struct Case {
        const char *display, *wayland, *driver;
        bool ok;
    };
    // Any one of the three variables is enough. The last case has all three set but empty, which
    // must count as no display.
    for (const Case& c : {Case{":0", nullptr, nullptr, true}, Case{nullptr, "wayland-0", nullptr, true},
                          Case{nullptr, nullptr, "kmsdrm", true}, Case{nullptr, nullptr, nullptr, false}, Case{"", "", "", false}}) {
        EnvGuard env;
        env.Set("DISPLAY", c.display ? std::optional<std::string>(c.display) : std::nullopt);
        env.Set("WAYLAND_DISPLAY", c.wayland ? std::optional<std::string>(c.wayland) : std::nullopt);
        env.Set("SDL_VIDEODRIVER", c.driver ? std::optional<std::string>(c.driver) : std::nullopt);
        std::string error;
        // Null names print as "-", since streaming a null char pointer is undefined.
        EXPECT_EQ(AppPaths::HasDisplay(error), c.ok) << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-");
        // The error text must be empty exactly when a display was found.
        EXPECT_EQ(error.empty(), c.ok) << error;
    }
}

}  // namespace
