#include "platform/store/PreferenceStore.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"

// Storage: prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID.
// `value` has no declared type, so SQLite keeps each value in the storage class it was bound with:
// INTEGER = Int (int32), REAL = Float (the float32 widened to double, which is exact), TEXT = String.
// The type therefore lives in exactly one place and cannot disagree with the value. Keys use the default BINARY
// collation: lookups are case-sensitive and ORDER BY key is plain byte order.

namespace {

constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* kUpsert = "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kSelect = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kSelectAll = "SELECT key, value FROM prefs ORDER BY key";

// A second game instance (or a backup tool) may hold the write lock for a moment; wait rather than fail.
constexpr int kBusyTimeoutMs = 2000;

std::string Quoted(const std::string& key) { return "\"" + key + "\""; }

// This SQLite reads plain file names as URIs when they start with "file:", so a data folder such as
// "file:x?mode=memory" would silently change what gets opened. Always hand it a URI of our own making, with every
// byte that could mean something to the URI parser percent-encoded.
std::string FileUri(const std::string& path) {
    static const char* kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '_' ||
                     c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    return uri;
}

// Lengths go to SQLite as int; a larger one would wrap negative, which SQLite reads as "up to the first NUL".
bool FitsBindLength(const std::string& text) { return text.size() <= static_cast<size_t>(std::numeric_limits<int>::max()); }

// Resets a reused statement on every way out of a call: a statement left mid-step would keep a read transaction
// open and stop the WAL from ever being checkpointed.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        if (statement_ == nullptr) return;
        sqlite3_reset(statement_);
        // Text is bound without copying; drop the pointers so nothing can read them after the caller's string dies.
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

// Runs a pragma that answers with one text row.
int PragmaText(sqlite3* db, const char* sql, std::string& answer) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        answer = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        answer.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
}

void Report(const std::string& problem) {
    if (!problem.empty()) Log::Error(problem);
}

}  // namespace

// Only a file SQLite itself calls damaged is worth moving aside. Everything else (I/O errors, a full disk, a
// read-only file, no permission, no memory) may pass: the file stays where it is.
PreferenceStore::OpenResult PreferenceStore::Classify(int rc) {
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return OpenResult::Busy;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return OpenResult::Damaged;
    default: return OpenResult::Unavailable;
    }
}

namespace {
// No page written yet: a file that did not exist, or one of zero bytes.
bool IsEmptyDatabase(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    bool empty = false;
    if (sqlite3_prepare_v2(db, "PRAGMA page_count", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        empty = sqlite3_column_int64(st, 0) == 0;
    sqlite3_finalize(st);
    return empty;
}
}  // namespace

PreferenceStore::PreferenceStore(std::string path) : path_(std::move(path)) {
    std::string why;
    OpenResult result = OpenAt(path_, false, why);
    if (result == OpenResult::Ok) {
        Log::Info("preferences: opened " + path_);
        return;
    }

    std::error_code ec;
    bool isFile = std::filesystem::is_regular_file(path_, ec);
    if (result == OpenResult::Busy) {
        // Someone else is using a database that may be perfectly good: leave it where it is.
        Log::Error("preferences: " + path_ + " is locked by another process (" + why +
                   "); using a temporary store, changes this session will not be saved");
    } else if (result == OpenResult::Unavailable || !isFile) {
        // A full disk, a failed journal write, a read-only file: the file may hold every bit of the player's
        // progress and be fine once the cause goes away, so it is never touched.
        Log::Error("preferences: cannot use " + path_ + " right now (" + why +
                   "); the file is left as it is and a temporary store is used, changes this session will not be saved");
    } else {
        std::string movedTo;
        std::string moveProblem;
        if (!MoveAside(movedTo, moveProblem)) {
            Log::Error("preferences: " + path_ + " is unusable (" + why + ") and could not be moved aside (" + moveProblem +
                       "); using a temporary store, changes this session will not be saved");
        } else {
            recovered_ = true;
            movedAsidePath_ = movedTo;
            Log::Error("preferences: " + path_ + " is unusable (" + why + "); moved it to " + movedTo + " and started a fresh store");
            std::string freshWhy;
            if (OpenAt(path_, false, freshWhy) == OpenResult::Ok) return;
            Log::Error("preferences: cannot create a fresh store at " + path_ + " (" + freshWhy +
                       "); using a temporary store, changes this session will not be saved");
        }
    }

    temporary_ = true;
    std::string memoryWhy;
    if (OpenAt(":memory:", true, memoryWhy) != OpenResult::Ok)
        Log::Error("preferences: cannot open even a temporary store (" + memoryWhy + "); reads give defaults and writes are dropped");
}

PreferenceStore::~PreferenceStore() { CloseDatabase(); }

PreferenceStore::OpenResult PreferenceStore::OpenAt(const std::string& file, bool inMemory, std::string& why) {
    CloseDatabase();
    auto fail = [&](int rc, const std::string& what) {
        why = what;
        // The integrity report spans lines; the log wants one.
        for (char& c : why)
            if (c == '\n') c = ' ';
        CloseDatabase();
        return Classify(rc);
    };
    auto sqliteFail = [&](int rc, const char* step) {
        std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return fail(rc, std::string(step) + ": " + message);
    };

    std::string name = inMemory ? std::string(":memory:") : FileUri(file);
    int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) return sqliteFail(rc, "open");
    sqlite3_extended_result_codes(db_, 1);
    // Closing normally checkpoints and then deletes the -wal. On a file we have not yet judged usable that would
    // rewrite it and throw away its journal before either can be moved aside, so it stays off until the checks pass.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // SQLite quietly falls back to read-only for a write-protected file; every later write would then fail.
    if (sqlite3_db_readonly(db_, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");

    // Until the journal mode is set nothing is written to a file that already has its table, so an unusable file is
    // moved aside exactly as it was found.
    std::string answer;
    rc = PragmaText(db_, "PRAGMA quick_check(1)", answer);
    if (rc != SQLITE_OK) return sqliteFail(rc, "integrity check");
    if (answer != "ok") return fail(SQLITE_CORRUPT, "integrity check failed: " + answer);

    // A new file is switched to WAL and given its table without syncing: it holds nothing yet, and a file left
    // half made by a power cut is moved aside at the next start like any damaged one. Synced, those steps cost a
    // dozen syncs, the most of a headless start. Each change the game writes is committed as below. A file that
    // has content keeps the order below, which writes nothing before its table is found good.
    if (!inMemory && IsEmptyDatabase(db_)) {
        rc = sqlite3_exec(db_, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return sqliteFail(rc, "synchronous");
        rc = PragmaText(db_, "PRAGMA journal_mode=WAL", answer);
        if (rc != SQLITE_OK) return sqliteFail(rc, "journal mode");
    }
    rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return sqliteFail(rc, "create table");
    // A file with some other `prefs` table fails here, still untouched. It holds nothing this game wrote and will
    // never become usable, so like a damaged file it is moved aside (SQLite's plain "error" says exactly this).
    struct {
        sqlite3_stmt** statement;
        const char* sql;
    } statements[] = {{&upsert_, kUpsert}, {&select_, kSelect}, {&delete_, kDelete}, {&selectAll_, kSelectAll}};
    for (auto& s : statements) {
        rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr);
        if ((rc & 0xff) == SQLITE_ERROR) {
            sqliteFail(rc, "prepare");
            return OpenResult::Damaged;
        }
        if (rc != SQLITE_OK) return sqliteFail(rc, "prepare");
    }

    if (!inMemory) {
        rc = PragmaText(db_, "PRAGMA journal_mode=WAL", answer);
        if (rc != SQLITE_OK) return sqliteFail(rc, "journal mode");
        if (answer != "wal")
            Log::Warning("preferences: " + file + " stays in journal mode '" + answer +
                         "' (this file system has no WAL support); writes are still committed one by one");
    }
    // SQLite may open a file it can read but never write (a "-shm" it cannot create puts a WAL file in read-only
    // mode without saying so); a write that is rolled back finds that out now instead of at the first lost change.
    rc = sqlite3_exec(db_, "SAVEPOINT probe; INSERT OR REPLACE INTO prefs(key, value) VALUES('', 0); ROLLBACK TO probe; RELEASE probe",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return sqliteFail(rc, "write check");
    // In WAL mode NORMAL still commits each write to the WAL before returning; it skips only the fsync, which
    // matters for power loss, not for the game being killed.
    rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return sqliteFail(rc, "synchronous");
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenResult::Ok;
}

void PreferenceStore::CloseDatabase() {
    for (sqlite3_stmt** statement : {&upsert_, &select_, &delete_, &selectAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_ != nullptr) {
        // The last connection to close checkpoints the WAL back into the main file.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

bool PreferenceStore::MoveAside(std::string& movedTo, std::string& why) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Never overwrite an earlier moved-aside file: two bad opens within one second get distinct names.
    std::string base = path_ + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string target = base;
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec) || fs::exists(target + "-shm", ec); ++n) {
        if (n > 1000) {
            why = "too many moved-aside files named " + base;
            return false;
        }
        target = base + "-" + std::to_string(n);
    }

    fs::rename(path_, target, ec);
    if (ec) {
        why = "rename to " + target + ": " + ec.message();
        return false;
    }
    // The journal files belong with the file they were written for. A -wal left behind would be replayed into the
    // fresh store, so failing to move one means the fresh store must not be opened at this path.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string from = path_ + suffix;
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, target + suffix, ec);
        if (ec) {
            why = "moved the file to " + target + " but not " + from + ": " + ec.message();
            return false;
        }
    }
    movedTo = target;
    return true;
}

bool PreferenceStore::BindKey(sqlite3_stmt* statement, const std::string& key, std::string& problem) const {
    int rc = FitsBindLength(key) ? sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) : SQLITE_TOOBIG;
    if (rc == SQLITE_OK) return true;
    if (rc == SQLITE_TOOBIG) {
        problem = "preferences: a key of " + std::to_string(key.size()) + " bytes is too long to store";
        return false;
    }
    problem = "preferences: cannot use key " + Quoted(key) + ": " + sqlite3_errmsg(db_);
    return false;
}

void PreferenceStore::Step(sqlite3_stmt* statement, const std::string& key, const char* action, std::string& problem) {
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return;
    problem = std::string("preferences: ") + action + " " + Quoted(key) + " failed, the change is not saved: " + sqlite3_errmsg(db_);
}

template <class BindValue>
void PreferenceStore::Upsert(const std::string& key, BindValue bindValue) {
    std::string problem;
    {
        std::lock_guard lock(mutex_);
        if (db_ == nullptr) {
            problem = "preferences: no store open, " + Quoted(key) + " is not saved";
        } else {
            StatementUse use(upsert_);
            if (BindKey(upsert_, key, problem)) {
                if (int rc = bindValue(upsert_); rc != SQLITE_OK)
                    problem = "preferences: cannot store the value of " + Quoted(key) + ": " + sqlite3_errstr(rc);
                else Step(upsert_, key, "writing", problem);
            }
        }
    }
    AfterWrite(problem);
}

void PreferenceStore::SetInt(const std::string& key, int32_t value) {
    Upsert(key, [value](sqlite3_stmt* s) { return sqlite3_bind_int(s, 2, value); });
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    if (std::isnan(value)) {
        // SQLite turns NaN into NULL; refusing keeps whatever was saved before rather than losing it.
        Log::Error("preferences: refusing to store NaN for " + Quoted(key) + "; the old value is kept");
        return;
    }
    Upsert(key, [value](sqlite3_stmt* s) { return sqlite3_bind_double(s, 2, static_cast<double>(value)); });
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    Upsert(key, [&value](sqlite3_stmt* s) {
        // Explicit length: the value is stored byte for byte, embedded NULs included.
        return FitsBindLength(value) ? sqlite3_bind_text(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC) : SQLITE_TOOBIG;
    });
}

void PreferenceStore::DeleteKey(const std::string& key) {
    std::string problem;
    {
        std::lock_guard lock(mutex_);
        if (db_ == nullptr) return;
        StatementUse use(delete_);
        if (BindKey(delete_, key, problem)) Step(delete_, key, "deleting", problem);
    }
    AfterWrite(problem);
}

void PreferenceStore::Flush() {
    std::string problem;
    {
        std::lock_guard lock(mutex_);
        if (db_ == nullptr || temporary_) return;
        int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (rc != SQLITE_OK) problem = std::string("preferences: writing the log into ") + path_ + " failed: " + sqlite3_errmsg(db_);
    }
    Report(problem);
}

bool PreferenceStore::ReadValue(sqlite3_stmt* statement, int column, const std::string& key, Stored& out, std::string& problem) const {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: {
        // Only this store writes here, but the file is on the player's disk: never trust it to be in range.
        sqlite3_int64 raw = sqlite3_column_int64(statement, column);
        out.kind = Kind::Int;
        if (raw > std::numeric_limits<int32_t>::max() || raw < std::numeric_limits<int32_t>::min()) {
            out.intValue = raw > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
            problem = "preferences: stored value of " + Quoted(key) + " (" + std::to_string(raw) +
                      ") is outside the int32 range; clamped to " + std::to_string(out.intValue);
        } else {
            out.intValue = static_cast<int32_t>(raw);
        }
        return true;
    }
    case SQLITE_FLOAT: {
        double raw = sqlite3_column_double(statement, column);
        out.kind = Kind::Float;
        out.floatValue = raw;
        if (std::isfinite(raw) && std::fabs(raw) > FLT_MAX) {
            out.floatValue = raw > 0 ? FLT_MAX : -FLT_MAX;
            problem = "preferences: stored value of " + Quoted(key) + " is outside the float range; clamped";
        }
        return true;
    }
    case SQLITE_TEXT: {
        const unsigned char* text = sqlite3_column_text(statement, column);
        int bytes = sqlite3_column_bytes(statement, column);
        out.kind = Kind::String;
        out.stringValue.assign(text != nullptr ? reinterpret_cast<const char*>(text) : "", static_cast<size_t>(bytes));
        return true;
    }
    default: problem = "preferences: stored value of " + Quoted(key) + " has a type this game never writes; ignored"; return false;
    }
}

bool PreferenceStore::Lookup(const std::string& key, Stored& out, std::string& problem) const {
    if (db_ == nullptr) return false;
    StatementUse use(select_);
    if (!BindKey(select_, key, problem)) return false;
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) return ReadValue(select_, 0, key, out, problem);
    if (rc != SQLITE_DONE) problem = "preferences: reading " + Quoted(key) + " failed: " + sqlite3_errmsg(db_);
    return false;
}

bool PreferenceStore::Find(const std::string& key, Stored& out) const {
    std::string problem;
    bool found;
    {
        std::lock_guard lock(mutex_);
        found = Lookup(key, out, problem);
    }
    Report(problem);
    return found;
}

int32_t PreferenceStore::GetInt(const std::string& key, int32_t defaultValue) const {
    Stored stored;
    bool found = Find(key, stored);
    if (!found) return defaultValue;
    if (stored.kind == Kind::Int) return stored.intValue;
    if (stored.kind != Kind::Float) return defaultValue;

    // Whole part toward zero. The comparisons keep the cast defined for values no int32 can hold.
    double whole = std::trunc(stored.floatValue);
    constexpr double kMax = static_cast<double>(std::numeric_limits<int32_t>::max());
    constexpr double kMin = static_cast<double>(std::numeric_limits<int32_t>::min());
    if (whole >= kMin && whole <= kMax) return static_cast<int32_t>(whole);
    int32_t clamped = whole > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
    Log::Warning("preferences: float value of " + Quoted(key) + " does not fit an int; read as " + std::to_string(clamped));
    return clamped;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    Stored stored;
    bool found = Find(key, stored);
    if (!found) return defaultValue;
    if (stored.kind == Kind::Float) return static_cast<float>(stored.floatValue);
    if (stored.kind == Kind::Int) return static_cast<float>(stored.intValue);
    return defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    Stored stored;
    bool found = Find(key, stored);
    if (!found || stored.kind != Kind::String) return defaultValue;
    return std::move(stored.stringValue);
}

bool PreferenceStore::HasKey(const std::string& key) const { return GetKind(key) != Kind::None; }

PreferenceStore::Kind PreferenceStore::GetKind(const std::string& key) const {
    Stored stored;
    bool found = Find(key, stored);
    return found ? stored.kind : Kind::None;
}

std::vector<PreferenceStore::Entry> PreferenceStore::All() const {
    std::vector<Entry> entries;
    std::vector<std::string> problems;
    {
        std::lock_guard lock(mutex_);
        if (db_ == nullptr) return entries;
        StatementUse use(selectAll_);
        int rc;
        while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
            const unsigned char* keyText = sqlite3_column_text(selectAll_, 0);
            std::string key(keyText != nullptr ? reinterpret_cast<const char*>(keyText) : "",
                            static_cast<size_t>(sqlite3_column_bytes(selectAll_, 0)));
            Stored stored;
            std::string problem;
            bool readable = ReadValue(selectAll_, 1, key, stored, problem);
            if (!problem.empty()) problems.push_back(std::move(problem));
            if (!readable) continue;
            entries.push_back(Entry{std::move(key), stored.kind, stored.kind == Kind::Int ? stored.intValue : 0,
                                    stored.kind == Kind::Float ? static_cast<float>(stored.floatValue) : 0.0f,
                                    std::move(stored.stringValue)});
        }
        if (rc != SQLITE_DONE) problems.push_back(std::string("preferences: listing keys failed: ") + sqlite3_errmsg(db_));
    }
    for (const std::string& problem : problems) Report(problem);
    return entries;
}

const std::string& PreferenceStore::Path() const { return path_; }

size_t PreferenceStore::MaxPathBytes() {
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    // mxPathname counts the terminating NUL.
    return vfs != nullptr && vfs->mxPathname > 1 ? static_cast<size_t>(vfs->mxPathname - 1) : 255;
}

bool PreferenceStore::WasRecovered() const { return recovered_; }

bool PreferenceStore::IsTemporary() const { return temporary_; }

void PreferenceStore::AfterWrite(const std::string& problem) {
    Report(problem);
    if (problem.empty() && !temporary_ && onCommitted_) onCommitted_();
}

void PreferenceStore::SetCommitListener(std::function<void()> listener) { onCommitted_ = std::move(listener); }

void PreferenceStore::MarkNotKept(const std::string& why) {
    if (temporary_) return;
    temporary_ = true;
    Log::Error("preferences: " + why + "; nothing is saved this session");
}

std::string PreferenceStore::MovedAsidePath() const { return movedAsidePath_; }
