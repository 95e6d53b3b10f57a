#pragma once
// Texts in the player's language. Designer data and code name a text by its term ("girls/girl1/name"); the
// term tables are data/locale/<lang>.json, one flat object of term -> text per language.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

// One engine's language (Engine::Language()): none chosen when it starts.
struct LanguageTable {
    std::string folder;
    std::string language;
    bool chosen = false;  // SetLanguage ran (or was tried) at least once
    std::map<std::string, std::string> table;
    std::set<std::string> warned;
};

// The running engine's texts.
class Localization {
public:
    Localization() = delete;

    // Where the tables live; without one, the running engine's designer data folder + "/locale".
    static void SetLocaleFolder(const std::string& folder);

    // The language of a run: the --lang value when given, else the first of `preferred` that has a table in the
    // locale folder, else en. A preferred language without a table is passed over quietly: most players' systems
    // name languages the game does not speak.
    static std::string ChooseLanguage(const std::string& commandLineLang, const std::vector<std::string>& preferred);

    // The languages a POSIX environment asks for, most wanted first: each entry of LANGUAGE (a colon-separated
    // list), then the first set of LC_ALL, LC_MESSAGES and LANG. "ru_RU.UTF-8" is ru; C and POSIX name none.
    // `get` reads one variable (empty when unset).
    static std::vector<std::string> LanguagesFromEnvironment(const std::function<std::string(const char*)>& get);

    // Loads the table of `lang`. A language with no readable table (or a tag that is no plain language tag)
    // logs an error and falls back to en; false then. Views made with texts keep what they show.
    static bool SetLanguage(const std::string& lang);
    static const std::string& Language();

    // The text of `term` in the current language, or the term itself (with one warning per term) when the
    // table has no text for it.
    static std::string Get(const std::string& term);

    // Tests and tools: a table from text instead of a file. Returns false (with an error line) for bad text.
    static bool LoadTableFromText(const std::string& lang, const std::string& jsonText);
};

// A text that designer data names by its term; it reads as the text of the current language.
struct LocalizedString {
    std::string term;

    std::string Text() const { return Localization::Get(term); }
    bool Empty() const { return term.empty(); }
};

template <>
struct FieldTraits<LocalizedString> {
    static FieldOps Ops() {
        return fieldtraits::Simple<LocalizedString>(
            FieldKind::String,
            [](LocalizedString& f, const Value& v, std::string& e) {
                if (v.IsNull()) {
                    f.term.clear();
                    return true;
                }
                if (!v.IsString()) {
                    e = "expected a term (a string), found " + v.TypeName();
                    return false;
                }
                f.term = v.AsString();
                return true;
            },
            [](const LocalizedString& f) { return Value(f.term); });
    }
};

// Puts the text of a term on the Text of its object each time the object is shown, so labels in scene data
// carry terms rather than words of one language.
class LocalizedText : public Component {
    COMPONENT_TYPE(LocalizedText)
public:
    LocalizedString term;

    void OnEnable() override { Apply(); }
    void Apply();
};
