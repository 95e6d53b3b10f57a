#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "saves/PrefKeys.h"

// A saved item text that is not "<group>/<item>".
class SplittingError : public std::runtime_error {
public:
    SplittingError() : std::runtime_error("Splitting error") {}
};

// What each couple wears: the pending outfit of the couple being dressed, its stored copy in the preference
// store, and the generic list encoding ("alst_" lists) they use. One instance per engine, for its whole run.
class RestoringDollState {
public:
    using SplittingError = ::SplittingError;

    // One saved item reference, "<group>/<item>".
    struct Item {
        std::string groupName;
        std::string itemName;

        explicit Item(const std::string& initStr);
        // Throws SplittingError unless the text splits at "/" into exactly two pieces (empty pieces count).
        void SetFromString(const std::string& str);
        std::string ToString() const { return full; }

    private:
        std::string full;
    };

    // The running engine's.
    static RestoringDollState& Inst();
    RestoringDollState(const RestoringDollState&) = delete;
    RestoringDollState& operator=(const RestoringDollState&) = delete;

    std::vector<Item> tempSave;
    const std::string strEquippedItemsList = "EquippedItemsList_couple{0}";

    // An item is known here by its id, "<group>/<item>" (the item model hands it over), so the store sits below
    // the items. The couple id is accepted and not used: the pending list always belongs to the couple being
    // dressed.
    void AddToSaved(const std::string& itemId, int coupleId);
    void RemoveFromSaved(const std::string& itemId, int coupleId);
    void ClearTempSave();
    // The draft: while a couple is being dressed, every change to the pending outfit is written at once, so work
    // not yet rated survives Back, a quit and a kill and comes back when the couple is dressed again. A rating
    // stores the outfit as before and drops the draft.
    void BeginDraft(int coupleId);
    void EndDraft();
    // Whether the draft was written since it began (the couple's portrait then no longer shows it).
    bool DraftChanged() const { return draftChanged_; }
    static bool HasDraft(int coupleId);
    // The draft's item texts in order; empty when there is none.
    static std::vector<std::string> LoadDraft(int coupleId);
    static void DropDraft(int coupleId);

    void SaveEquipped(int coupleId, const std::vector<Item>& list);
    void SaveNow(int coupleId);
    // Throws SplittingError for a stored text that is not "<group>/<item>".
    std::vector<Item> LoadEquipped(int coupleId);
    int GetSavedCount(int coupleId);

    // Reads the elements below the stored count, up to the first one that is missing. Every element below the count
    // is always written, so a gap means the count is damaged (a count of 2147483647 would otherwise mean two billion
    // reads of nothing); the list then ends there, with one error line.
    template <class T>
    static std::vector<T> LoadList(const std::string& listName, std::function<T(const std::string& key)> loadFunc) {
        if (!loadFunc) throw std::invalid_argument("loadFunc can't be empty");
        std::vector<T> out;
        const int n = GetListCount(listName);
        for (int i = 0; i < n; ++i) {
            const std::string key = PrefKeys::AlstElement(listName, i);
            if (!Preferences::HasKey(key)) {
                ReportShortList(listName, n, i);
                break;
            }
            out.push_back(loadFunc(key));
        }
        return out;
    }
    template <class T>
    static void SaveList(const std::string& listName, const std::vector<T>& list,
                         std::function<void(const std::string& key, const T&)> saveFunc) {
        if (!saveFunc) throw std::invalid_argument("saveFunc can't be empty");
        const int oldCount = GetListCount(listName);
        const int newCount = static_cast<int>(list.size());
        for (int i = 0; i < newCount; ++i) saveFunc(PrefKeys::AlstElement(listName, i), list[i]);
        // Leftovers of a longer old list go, as far as they really exist: a damaged old count is not followed.
        for (int i = newCount; i < oldCount; ++i) {
            const std::string key = PrefKeys::AlstElement(listName, i);
            if (!Preferences::HasKey(key)) break;
            Preferences::DeleteKey(key);
        }
        Preferences::SetInt(PrefKeys::AlstCount(listName), newCount);
    }
    static int GetListCount(const std::string& listName);
    static void ReportShortList(const std::string& listName, int count, int found);

    // 0 (the girl) or 1 (the boy), from a group name "<kind>_<girl|boy>_<n>".
    static int DollNumberByItemGroup(const std::string& group);

    void SaveItemColorCount(const std::string& name, float colorCount, int coupleId);
    float GetItemColorCount(const std::string& name, int coupleId);
    void SaveEyesPuple(const std::string& name, int coupleId, int number);
    int LoadEyeespuple(const std::string& name, int coupleId);

    void SaveItemForStar(int alreadyOpen, float progessOpen);
    int LoadCountOpenItemsForStars();
    float LoadProgressItemsForStars();

private:
    friend class Engine;  // makes the one of each engine
    RestoringDollState() = default;
    void WriteDraft();

    int draftCouple_ = 0;  // 0: no couple is being dressed
    bool draftChanged_ = false;
};
