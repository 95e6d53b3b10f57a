/*
 * Keeps the outfit being put together in tempSave and moves it to and from the preference store.
 * AddToSaved and RemoveFromSaved edit the list, and between BeginDraft and EndDraft each edit that
 * changes it also rewrites the couple's draft text. SaveNow turns the list into a stored outfit
 * with one key per item, then drops the draft; LoadEquipped reads that outfit back. BeginDraft
 * must come before the edits it is to record, and it neither loads nor clears tempSave. The
 * remaining methods store item choices and star progress directly.
 */
#include "saves/RestoringDollState.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {
// Returns one piece more than there are separators, keeping empty ones: "a//b" gives "a", "" and
// "b", and an empty text gives one empty piece.
std::vector<std::string> SplitAll(const std::string& s, char sep) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at = s.find(sep); at != std::string::npos; at = s.find(sep, from)) {
        parts.push_back(s.substr(from, at - from));
        from = at + 1;
    }
    parts.push_back(s.substr(from));
    return parts;
}
}  // namespace

RestoringDollState::Item::Item(const std::string& initStr) { SetFromString(initStr); }

void RestoringDollState::Item::SetFromString(const std::string& str) {
    // The text is kept whole because ToString returns it, and the pending list finds its items by
    // that exact text.
    full = str;
    Log::Info("-> " + Log::Excerpt(str));
    auto parts = SplitAll(str, '/');
    // "hat/3" passes; "hat" gives one piece and "hat/3/x" three, so both throw.
    if (parts.size() != 2) throw SplittingError();
    groupName = parts[0];
    itemName = parts[1];
}

RestoringDollState& RestoringDollState::Inst() { return Engine::Current().State<RestoringDollState>(); }

void RestoringDollState::AddToSaved(const std::string& id, int /*coupleId*/) {
    if (std::any_of(tempSave.begin(), tempSave.end(), [&id](const Item& i) { return i.ToString() == id; })) {
        Log::Error("Alredy added!");
        return;
    }
    // Made before the list changes: a bad id throws and leaves the pending outfit as it was.
    Item entry(id);
    tempSave.push_back(std::move(entry));
    WriteDraft();
}

void RestoringDollState::RemoveFromSaved(const std::string& id, int /*coupleId*/) {
    // The draft is rewritten only if something was removed, so an unknown id does not mark it as
    // changed.
    if (std::erase_if(tempSave, [&id](const Item& i) { return i.ToString() == id; }) > 0) WriteDraft();
}

void RestoringDollState::BeginDraft(int coupleId) {
    // Zero and negative ids become 0, which makes WriteDraft do nothing.
    draftCouple_ = coupleId > 0 ? coupleId : 0;
    draftChanged_ = false;
}

void RestoringDollState::EndDraft() {
    draftCouple_ = 0;
    draftChanged_ = false;
}

void RestoringDollState::WriteDraft() {
    if (draftCouple_ <= 0) return;
    std::string text;
    // Each id ends with a newline, as in "a/1\nb/2\n". An outfit with no items is still written,
    // as an empty text, instead of deleting the key.
    for (const Item& i : tempSave) text += i.ToString() + "\n";
    Preferences::SetString(PrefKeys::DraftOutfit(draftCouple_), text);
    draftChanged_ = true;
}

bool RestoringDollState::HasDraft(int coupleId) { return Preferences::HasKey(PrefKeys::DraftOutfit(coupleId)); }

std::vector<std::string> RestoringDollState::LoadDraft(int coupleId) {
    std::vector<std::string> out;
    // The newline after the last id yields an empty last piece, which is skipped. The ids are not
    // checked for their "/" here; that happens when an Item is made from them.
    for (std::string& line : SplitAll(Preferences::GetString(PrefKeys::DraftOutfit(coupleId)), '\n'))
        if (!line.empty()) out.push_back(std::move(line));
    return out;
}

void RestoringDollState::DropDraft(int coupleId) { Preferences::DeleteKey(PrefKeys::DraftOutfit(coupleId)); }

// Does not call WriteDraft, so clearing the list in memory leaves a stored draft untouched.
void RestoringDollState::ClearTempSave() { tempSave.clear(); }

void RestoringDollState::SaveEquipped(int coupleId, const std::vector<Item>& list) {
    const std::string name = PrefKeys::OutfitListName(coupleId);
    Log::Info("Save with name " + name);
    // The element type is spelled out because it cannot be deduced from a lambda passed as a
    // std::function.
    SaveList<Item>(name, list, [](const std::string& key, const Item& item) { Preferences::SetString(key, item.ToString()); });
}

void RestoringDollState::SaveNow(int coupleId) {
    // A copy: the writer must not see the pending list change under it.
    const std::vector<Item> pending = tempSave;
    // Stored before the draft is dropped, so a run cut short in between does not lose the outfit.
    SaveEquipped(coupleId, pending);
    // What is rated is stored; the draft held nothing more.
    DropDraft(coupleId);
    // Only the flag is reset: draftCouple_ stays, so the next edit starts a new draft for the same
    // couple.
    if (coupleId == draftCouple_) draftChanged_ = false;
}

std::vector<RestoringDollState::Item> RestoringDollState::LoadEquipped(int coupleId) {
    return LoadList<Item>(PrefKeys::OutfitListName(coupleId), [](const std::string& key) { return Item(Preferences::GetString(key)); });
}

// The elements themselves are not looked at, so with a damaged count this can exceed the size
// LoadEquipped returns.
int RestoringDollState::GetSavedCount(int coupleId) { return GetListCount(PrefKeys::OutfitListName(coupleId)); }

int RestoringDollState::GetListCount(const std::string& listName) {
    const int n = Preferences::GetInt(PrefKeys::AlstCount(listName), 0);
    if (n < 0) {
        Log::Error("The stored count of list " + listName + " is " + std::to_string(n) + "; read as an empty list");
        return 0;
    }
    return n;
}

void RestoringDollState::ReportShortList(const std::string& listName, int count, int found) {
    // The index of the first missing element is also the number read before it: a count of 5
    // without element 2 gives 2 elements, 0 and 1.
    Log::Error("The stored count of list " + listName + " is " + std::to_string(count) + " but element " + std::to_string(found) +
               " is missing; read as " + std::to_string(found) + " elements");
}

int RestoringDollState::DollNumberByItemGroup(const std::string& group) {
    auto parts = SplitAll(group, '_');
    // "hat_girl_2" gives 0 and "hat_boy_2" gives 1, as does any other middle word; a name without
    // exactly three pieces gives 0.
    if (parts.size() == 3) return parts[1] == "girl" ? 0 : 1;
    return 0;
}

void RestoringDollState::SaveItemColorCount(const std::string& name, float colorCount, int coupleId) {
    // SaveEyesPuple builds its key the same way but stores an int, so one name and couple can hold
    // a colour count or a number, not both.
    Preferences::SetFloat(PrefKeys::ItemChoice(name, coupleId), colorCount);
}

float RestoringDollState::GetItemColorCount(const std::string& name, int coupleId) {
    return Preferences::GetFloat(PrefKeys::ItemChoice(name, coupleId), 0.0f);
}

void RestoringDollState::SaveEyesPuple(const std::string& name, int coupleId, int number) {
    Preferences::SetInt(PrefKeys::ItemChoice(name, coupleId), number);
}

int RestoringDollState::LoadEyeespuple(const std::string& name, int coupleId) {
    return Preferences::GetInt(PrefKeys::ItemChoice(name, coupleId), 0);
}

void RestoringDollState::SaveItemForStar(int alreadyOpen, float progessOpen) {
    // Neither key includes a couple id, so this progress is shared by all couples.
    Preferences::SetInt(PrefKeys::alreadyOpen, alreadyOpen);
    Preferences::SetFloat(PrefKeys::progessOpen, progessOpen);
}

int RestoringDollState::LoadCountOpenItemsForStars() { return Preferences::GetInt(PrefKeys::alreadyOpen, 0); }

float RestoringDollState::LoadProgressItemsForStars() { return Preferences::GetFloat(PrefKeys::progessOpen, 0.0f); }
