// Term tables: choosing the language, loading and falling back, missing terms, terms in designer data, and
// the shipped tables against the terms the scenes use.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../TestWorld.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Text.h"

namespace {

namespace fs = std::filesystem;

// The tables live in locale/ of the world's folder; the world has no store, as a scene test's.
class LocalizationTest : public WorldTest {
protected:
    LocalizationTest() : WorldTest({.store = false}) {
        // The en and ru tables are whole. xx breaks off after a comma, so it does not parse at
        // all, while yy parses but holds a number where the text of ui/go belongs.
        Write("locale/en.json", R"({"ui/go": "Go!", "girls/girl1/name": "Mia"})");
        Write("locale/ru.json", R"({"ui/go": "Вперёд!", "girls/girl1/name": "Мия"})");
        Write("locale/xx.json", R"({"ui/go": "Go!", )");
        Write("locale/yy.json", R"({"ui/go": 7, "ui/back": "Back"})");
        // The folder and the language are set through static calls and not held by the fixture, so
        // a test that looks up terms picks its language first.
        Localization::SetLocaleFolder((dir / "locale").string());
    }
    int Count(LogLevel level) const { return static_cast<int>(log.Lines(level).size()); }
};

// The POSIX order: every entry of LANGUAGE, then the first set of LC_ALL, LC_MESSAGES, LANG.
TEST_F(LocalizationTest, TheEnvironmentsLanguagesComeInPosixOrder) {
    struct Case {
        std::map<std::string, std::string> env;
        std::vector<std::string> languages;
    };
    const Case cases[] = {
        {{}, {}},
        {{{"LANG", "ru_RU.UTF-8"}}, {"ru"}},
        {{{"LANG", "C.UTF-8"}}, {}},
        {{{"LANG", "POSIX"}}, {}},
        {{{"LANG", "de_AT@euro"}}, {"de"}},
        {{{"LANG", "EN_us"}}, {"en"}},
        {{{"LANGUAGE", "de:ru_RU:en"}, {"LANG", "fr_FR.UTF-8"}}, {"de", "ru", "en", "fr"}},
        {{{"LANGUAGE", "::ru::"}}, {"ru"}},
        // Only the first of LC_ALL, LC_MESSAGES and LANG that is set counts, as for the C library.
        {{{"LC_ALL", "ru_RU.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "en_GB"}}, {"ru"}},
        {{{"LC_MESSAGES", "de_DE"}, {"LANG", "ru_RU"}}, {"de"}},
        {{{"LC_ALL", "C"}, {"LANG", "ru_RU"}}, {}},
        {{{"LANGUAGE", "ru"}, {"LANG", "ru_RU.UTF-8"}}, {"ru"}},
    };
    for (const Case& c : cases) {
        auto get = [&c](const char* name) {
            auto it = c.env.find(name);
            return it == c.env.end() ? std::string() : it->second;
        };
        std::string shown;
        for (auto& [k, v] : c.env) shown += k + "=" + v + " ";
        EXPECT_EQ(Localization::LanguagesFromEnvironment(get), c.languages) << shown;
    }
}

// --lang wins; otherwise the first preferred language with a table; otherwise English, with no error line.
TEST_F(LocalizationTest, TheFirstPreferredLanguageWithATableIsChosenQuietly) {
    struct Case {
        const char* flag;
        std::vector<std::string> preferred;
        const char* chosen;
    };
    const Case cases[] = {
        {"ru", {"de", "en"}, "ru"}, {"", {"ru"}, "ru"},       {"", {"de", "ru", "en"}, "ru"}, {"", {"de", "fr"}, "en"}, {"", {}, "en"},
        {"", {"../en"}, "en"},      {"", {"en", "ru"}, "en"},
    };
    for (const Case& c : cases) {
        const std::string chosen = Localization::ChooseLanguage(c.flag, c.preferred);
        EXPECT_EQ(chosen, c.chosen) << c.flag << " / " << testing::PrintToString(c.preferred);
        EXPECT_TRUE(Localization::SetLanguage(chosen));
    }
    EXPECT_EQ(Count(LogLevel::Error), 0);
    EXPECT_EQ(Count(LogLevel::Warning), 0);
}

TEST_F(LocalizationTest, TablesLoadAndUnknownLanguagesFallBackToEnglish) {
    struct Case {
        const char* lang;
        bool loaded;  // the language's own table is used
        const char* language;  // the language afterwards
        const char* go;  // the text of ui/go
    };
    const Case cases[] = {
        {"ru", true, "ru", "Вперёд!"}, {"en", true, "en", "Go!"}, {"de", false, "en", "Go!"},  // no table
        {"xx", false, "en", "Go!"},  // a table that isn't JSON
        {"../en", false, "en", "Go!"},  // not a language tag: never a path
        {"yy", true, "yy", "ui/go"},  // one bad entry costs only that text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        log.Clear();
        // The result tells whether the language's own table is in use; on false, English has
        // already taken its place, so the lookups below still find a text.
        EXPECT_EQ(Localization::SetLanguage(c.lang), c.loaded);
        EXPECT_EQ(Localization::Language(), c.language);
        EXPECT_EQ(Localization::Get("ui/go"), c.go);
        // Errors are expected exactly when the own table was not used, and also for yy, which
        // loads but has to report its bad entry. The log is cleared for each case so that an
        // earlier case's errors don't count.
        EXPECT_EQ(Count(LogLevel::Error) > 0, !c.loaded || std::string(c.lang) == "yy");
    }
}

TEST_F(LocalizationTest, MissingTermShowsItselfWithOneWarning) {
    ASSERT_TRUE(Localization::SetLanguage("ru"));
    EXPECT_EQ(Localization::Get("ui/nothing"), "ui/nothing");
    EXPECT_EQ(Localization::Get("ui/nothing"), "ui/nothing");
    // The second lookup of the same term adds nothing, so a label that asks again and again can't
    // flood the log.
    EXPECT_EQ(Count(LogLevel::Warning), 1);
    EXPECT_EQ(Localization::Get("girls/girl1/name"), "Мия");
}

TEST_F(LocalizationTest, DesignerDataNamesTextsByTerm) {
    ASSERT_TRUE(Localization::SetLanguage("ru"));
    TestWorld& world = *this;
    ASSERT_TRUE(world.LoadScene(R"({"objects":[{"name":"Canvas","rect":{},"components":[{"type":"Canvas"}],"children":[
        {"name":"Label","rect":{},"components":[{"type":"Text","text":"Go!"},{"type":"LocalizedText","term":"ui/go"}]},
        {"name":"Later","active":false,"rect":{},"components":[{"type":"Text"},{"type":"LocalizedText","term":"girls/girl1/name"}]}]}]})"))
        << world.engine->FatalMessage();
    // The term replaces the "Go!" that the scene gives the Text component.
    EXPECT_EQ(world.Get<Text>("Canvas/Label")->text, "Вперёд!");
    ASSERT_TRUE(Localization::SetLanguage("en"));
    // Later was inactive while Russian was set, and its text is looked up only now, so it comes
    // out in the language current at activation.
    world.Find("Canvas/Later")->SetActive(true);
    EXPECT_EQ(world.Get<Text>("Canvas/Later")->text, "Mia");
    LocalizedText* label = world.Get<LocalizedText>("Canvas/Label");
    EXPECT_EQ(label->term.Text(), "Go!");
}

Value ReadJson(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return SceneLoader::ParseText(text, p.string());
}

// Every term that a shipped scene names has a text in every shipped table, and the tables hold the same terms.
TEST(ShippedLocale, EveryTermOfTheScenesIsInEveryTable) {
    const fs::path data = fs::path(ATELIER_SOURCE_DIR) / "data";
    std::map<std::string, std::set<std::string>> tables;
    for (auto& e : fs::directory_iterator(data / "locale")) {
        if (e.path().extension() != ".json") continue;
        // Kept in a local so that the table outlives the loop over its members.
        const Value table = ReadJson(e.path());
        for (auto& [term, text] : table.Members()) {
            EXPECT_TRUE(text.IsString()) << e.path() << ": " << term;
            tables[e.path().stem().string()].insert(term);
        }
    }
    // Stops here if either table is absent; otherwise an empty folder would let the checks below
    // pass with nothing to compare.
    ASSERT_TRUE(tables.count("en") && tables.count("ru"));
    // Comparing whole sets catches a term missing on either side, whether or not a scene uses it.
    EXPECT_EQ(tables["en"], tables["ru"]);

    // Term fields: LocalizedText's term and the girls' texts.
    const std::map<std::string, std::vector<std::string>> termFields = {{"LocalizedText", {"term"}},
                                                                        {"DataDoll", {"name_doll", "amplua_doll", "hobby_text"}}};
    std::set<std::string> used;
    // Visits a JSON tree depth first and collects the string fields that termFields lists for an
    // object's "type". It goes on into the members of matched objects as well, so components
    // nested at any depth are found. It is a std::function because a lambda held in auto could not
    // call itself by name.
    std::function<void(const Value&)> walk = [&](const Value& v) {
        if (v.IsObject()) {
            const Value* type = v.Find("type");
            if (type && type->IsString())
                if (auto it = termFields.find(type->AsString()); it != termFields.end())
                    for (const std::string& field : it->second)
                        if (const Value* term = v.Find(field); term && term->IsString()) used.insert(term->AsString());
            for (auto& [key, child] : v.Members()) walk(child);
        } else if (v.IsArray()) {
            for (size_t i = 0; i < v.Size(); ++i) walk(v[i]);
        }
    };
    for (const char* folder : {"scenes", "templates"})
        for (auto& e : fs::recursive_directory_iterator(data / folder))
            if (e.path().extension() == ".json") walk(ReadJson(e.path()));
    // Checks each used term against each table, so a failure names both the term and the language
    // that lacks it.
    for (auto& [lang, terms] : tables)
        for (const std::string& term : used) EXPECT_TRUE(terms.count(term)) << term << " has no text in " << lang;
}

}  // namespace
