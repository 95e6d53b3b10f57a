/*
 * Loads a table of term to text for one language and answers lookups from it. All state sits in
 * the running engine's LanguageTable, and Use is the one place that switches language and table
 * together. SetLanguage checks the tag, reads and parses the file, and falls back to en or to an
 * empty table, so a lookup always has something to return. The first Get loads en by itself if no
 * language was set before. LocalizedText copies a looked-up text onto the Text beside it.
 */
#include "platform/ui/Localization.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/AssetFiles.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonParse.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

DEFINE_TYPE(LocalizedText, TypeBuilder<LocalizedText>("LocalizedText").Base<Component>().Field("term", &LocalizedText::term))

namespace {

const char* const kFallbackLanguage = "en";

LanguageTable& S() { return Engine::Current().Language(); }

// The tag names a file, so only plain tags get through: no separators, no dots.
bool IsLanguageTag(const std::string& text) {
    // The length limit is checked in bytes; longer or empty tags are refused before a path is
    // built from them.
    if (text.empty() || text.size() > 16) return false;
    for (char c : text) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::string Folder() {
    if (!S().folder.empty()) return S().folder;
    return Engine::Current().AssetPath("locale");
}

// Parses a table; on failure `error` says why and nothing is returned.
bool ParseTable(const std::string& text, const std::string& source, std::map<std::string, std::string>& out, std::string& error) {
    // Parsed apart from `out`, which stays untouched on failure. SetLanguage relies on that when
    // it reuses one map for its second attempt.
    nlohmann::json doc;
    try {
        doc = JsonParse::Bounded<nlohmann::json>(text);
    } catch (const nlohmann::json::exception& e) {  // bad syntax, or a number beyond any double
        error = e.what();
        return false;
    } catch (const JsonParse::TooDeep&) {
        error = "values are nested deeper than " + std::to_string(JsonParse::kMaxDepth) + " levels";
        return false;
    }
    if (!doc.is_object()) {
        error = "the table must be one object of term: text";
        return false;
    }
    out.clear();
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!it.value().is_string()) {
            // One bad entry costs only that text: the term then shows as itself.
            Log::Error("Localization: " + source + ": the text of term '" + it.key() + "' is not a string; it is skipped");
            continue;
        }
        // Dropping entries that are not strings keeps the get below from throwing outside the try
        // block.
        out[it.key()] = it.value().get<std::string>();
    }
    return true;
}

// Fills `out` from the language's file in the locale folder. The tag goes into the path as it is,
// so callers pass a checked tag or the fallback constant.
bool LoadFile(const std::string& lang, std::map<std::string, std::string>& out, std::string& error) {
    const std::string path = Folder() + "/" + lang + ".json";
    std::string text, why;
    if (!Application::Assets().Read(path, text, why)) {
        error = "no term table at " + path;
        return false;
    }
    if (!ParseTable(text, path, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

void Use(const std::string& lang, std::map<std::string, std::string> table) {
    S().language = lang;
    S().table = std::move(table);
    // Warnings count per language: a term missing in the old table may be missing in the new one
    // and deserves its own line.
    S().warned.clear();
    // Set even when the table is empty, so that Get does not try to load a missing file again on
    // each lookup.
    S().chosen = true;
}

}  // namespace

void Localization::SetLocaleFolder(const std::string& folder) { S().folder = folder; }

std::string Localization::ChooseLanguage(const std::string& commandLineLang, const std::vector<std::string>& preferred) {
    // Returned without a look at the folder, so a wrong value given by hand reaches SetLanguage
    // and is logged there instead of being passed over.
    if (!commandLineLang.empty()) return commandLineLang;
    for (const std::string& lang : preferred) {
        if (IsLanguageTag(lang) && Application::Assets().Exists(Folder() + "/" + lang + ".json")) return lang;
    }
    return kFallbackLanguage;
}

std::vector<std::string> Localization::LanguagesFromEnvironment(const std::function<std::string(const char*)>& get) {
    std::vector<std::string> out;
    // A locale name looks like ru_RU.UTF-8 or de_DE@euro: the language is the part before the territory.
    auto add = [&out](const std::string& locale) {
        // With no separator find_first_of gives npos and the whole name is kept. "pt_BR.UTF-8" is
        // cut at index 2 and gives "pt"; "C.UTF-8" gives "c" after lowering and is dropped below.
        std::string tag = locale.substr(0, locale.find_first_of("_.@"));
        for (char& c : tag)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (tag.empty() || tag == "c" || tag == "posix") return;
        // Keeps the first mention, so "de_AT:de_DE:fr" gives de, fr in that order.
        if (std::find(out.begin(), out.end(), tag) == out.end()) out.push_back(tag);
    };
    const std::string list = get("LANGUAGE");
    // The <= lets the loop run once for an empty list and once after a trailing colon; add ignores
    // the empty piece.
    for (size_t start = 0; start <= list.size();) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        add(list.substr(start, end - start));
        start = end + 1;
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string locale = get(variable);
        if (locale.empty()) continue;
        add(locale);
        // Stops at the first variable that is set, even if it named no language: LC_ALL=C hides a
        // LANG of de_DE.
        break;
    }
    return out;
}

bool Localization::SetLanguage(const std::string& lang) {
    std::map<std::string, std::string> table;
    std::string error;
    if (!IsLanguageTag(lang)) error = "'" + lang + "' is not a language tag such as en or ru";
    else if (LoadFile(lang, table, error)) {
        Use(lang, std::move(table));
        // The local table has been moved from, so the count is read from the engine's state.
        Log::Info("Localization: language " + lang + ", " + std::to_string(S().table.size()) + " terms");
        return true;
    }
    // en itself failed, so a second attempt at the same file would be pointless; an empty table
    // makes Get return the terms.
    if (lang == kFallbackLanguage) {
        Log::Error("Localization: " + error + "; every text shows as its term");
        Use(kFallbackLanguage, {});
        return false;
    }
    Log::Error("Localization: " + error + "; using en");
    std::string enError;
    if (LoadFile(kFallbackLanguage, table, enError)) {
        Use(kFallbackLanguage, std::move(table));
    } else {
        Log::Error("Localization: " + enError + "; every text shows as its term");
        Use(kFallbackLanguage, {});
    }
    // False even when en loaded, because the language asked for is not the one in use.
    return false;
}

const std::string& Localization::Language() { return S().language; }

std::string Localization::Get(const std::string& term) {
    // Nothing chose a language yet (a tool, a test): the fallback table, once.
    if (!S().chosen) SetLanguage(kFallbackLanguage);
    auto it = S().table.find(term);
    if (it != S().table.end()) return it->second;
    // insert reports true the first time a term is added, which limits a label read each frame to
    // one warning.
    if (S().warned.insert(term).second)
        Log::Warning("Localization: no text for term '" + term + "' in " + S().language + "; the term is shown");
    return term;
}

bool Localization::LoadTableFromText(const std::string& lang, const std::string& jsonText) {
    std::map<std::string, std::string> table;
    std::string error;
    if (!ParseTable(jsonText, "table " + lang, table, error)) {
        Log::Error("Localization: table " + lang + ": " + error);
        return false;
    }
    // Replaces the current table as a whole, with nothing merged from the old one; after bad text
    // the old language stays.
    Use(lang, std::move(table));
    return true;
}

void LocalizedText::Apply() {
    Text* t = GetComponent<Text>();
    if (!t) {
        Log::Error("LocalizedText on object " + Name() + " needs a Text on the same object");
        return;
    }
    // An empty term leaves the text already on the label. Labels on show keep the old words after
    // a language change until they are enabled again or Apply is called.
    if (!term.Empty()) t->text = term.Text();
}
