#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// Small typed key/value store on one SQLite file (prefs.sqlite3 in the data folder).
//
// Every Set/Delete is its own autocommitted transaction in WAL mode with synchronous=NORMAL, so once a call returns
// the change is in the WAL file and survives the game being killed (not the machine losing power). Statements are
// prepared once at open and reused; keys and values reach SQLite only as bound parameters.
//
// A store that cannot be used is never fatal: a corrupt file is moved aside and a fresh one started, and if no file
// can be used at all the store keeps working in memory for this session (with an error line saying nothing will be
// saved). Safe to call from more than one thread.
class PreferenceStore {
public:
    enum class Kind { None, Int, Float, String };
    // Only the field that matches `kind` is meaningful; the others are 0 / 0.0f / "".
    struct Entry {
        std::string key;
        Kind kind;
        int32_t intValue;
        float floatValue;
        std::string stringValue;
    };

    // Opens (creating folders is the caller's job) the SQLite file at `path`. A file that isn't a database, that
    // SQLite reports damaged, that fails a quick integrity check, or that holds some other program's table is renamed
    // to "<path>.corrupt-<unix time>" (its -wal/-shm too), an error line is logged naming both paths, and a fresh
    // store is started. A file that can't be used for a reason that may pass (an I/O error, a full disk, read-only,
    // can't open, locked) is left untouched and the session runs on a memory store (IsTemporary). Never throws.
    explicit PreferenceStore(std::string path);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);  // NaN is refused with an error line (SQLite can't hold it)
    void SetString(const std::string& key, const std::string& value);

    // Absent keys give the default. An int read of a float gives its whole part toward zero (clamped to the int32
    // range); a float read of an int gives the int; string<->number reads give the default, as if absent.
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const;
    Kind GetKind(const std::string& key) const;
    void DeleteKey(const std::string& key);
    // Moves what the write-ahead log holds into the file itself, synced to the disk: a committed change already
    // survives the game being killed, and after this it survives the machine losing power too. Called when the
    // app goes to the background, where a phone may end it without warning. Never throws.
    void Flush();

    std::vector<Entry> All() const;  // every key, sorted by key (byte order) — used by `dump-prefs`
    const std::string& Path() const;
    // The longest full path SQLite opens on this system; a longer one could only ever run on a memory store.
    static size_t MaxPathBytes();
    bool WasRecovered() const;  // true when a corrupt file was moved aside at open
    bool IsTemporary() const;  // true when nothing this session writes reaches the file
    std::string MovedAsidePath() const;  // where it went, "" if not
    // Called after every change that reached the file (on the writing thread, outside the store's lock): where the
    // file itself is not yet lasting (a browser's storage), the platform copies it out from here.
    void SetCommitListener(std::function<void()> listener);
    // The file is written but will not last (the platform's storage was refused): the session counts as one that
    // saves nothing, with an error line saying why.
    void MarkNotKept(const std::string& why);

private:
    // One stored value as read back; which member is set follows `kind`.
    struct Stored {
        Kind kind = Kind::None;
        int32_t intValue = 0;
        double floatValue = 0.0;
        std::string stringValue;
    };

    enum class OpenResult { Ok, Busy, Damaged, Unavailable };
    static OpenResult Classify(int rc);
    OpenResult OpenAt(const std::string& file, bool inMemory, std::string& why);
    void CloseDatabase();
    bool MoveAside(std::string& movedTo, std::string& why) const;

    // The helpers below run with mutex_ held. Problems come back as text in `problem` and are logged by the public
    // method after it lets go of the lock, so a log sink may safely call back into the store.
    bool Lookup(const std::string& key, Stored& out, std::string& problem) const;
    // Lookup under the lock, then the report outside it: what every typed read starts with.
    bool Find(const std::string& key, Stored& out) const;
    bool ReadValue(sqlite3_stmt* statement, int column, const std::string& key, Stored& out, std::string& problem) const;
    bool BindKey(sqlite3_stmt* statement, const std::string& key, std::string& problem) const;
    void Step(sqlite3_stmt* statement, const std::string& key, const char* action, std::string& problem);
    void AfterWrite(const std::string& problem);
    // One typed write: takes the lock, binds the key and the value (`bindValue` binds column 2 and returns SQLite's
    // code), steps the upsert, and reports after the lock is let go.
    template <class BindValue>
    void Upsert(const std::string& key, BindValue bindValue);

    std::string path_;
    std::string movedAsidePath_;
    bool recovered_ = false;
    bool temporary_ = false;
    std::function<void()> onCommitted_;

    // sqlite3 connections are serialized internally, but a reused statement is bind/step/reset state shared by all
    // callers, so each use runs under this lock.
    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* selectAll_ = nullptr;
};
