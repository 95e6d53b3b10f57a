#include "saves/SaveManager.h"

#include <algorithm>
#include <limits>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "saves/PrefKeys.h"

int SaveManager::AddSave(int boy_num, int girl_num, int pic) {
    std::vector<int> ids = GetSavesIndexes();
    // An id is never handed out twice: a counter that a damaged store left behind the couples it still lists
    // (or below zero) continues after the highest of them instead of reusing their ids.
    int highest = std::max(lastCreatedSaveIndex(), 0);
    for (int id : ids) highest = std::max(highest, id);
    if (highest != lastCreatedSaveIndex())
        Log::Error("SaveManager: LastSaveIndex " + std::to_string(lastCreatedSaveIndex()) +
                   " is behind the couples stored; ids go on after " + std::to_string(highest));
    if (highest == std::numeric_limits<int>::max()) {
        Log::Error("SaveManager: every couple id has been handed out; no couple is added");
        return 0;
    }
    const int id = highest + 1;
    // Record first, list last: a run killed in between leaves a record nobody lists (its id is handed out again
    // next time and the record overwritten), never a listed couple without its girl and boy.
    WriteSave(id, boy_num, girl_num, pic);
    lastCreatedSaveIndex(id);
    ids.push_back(id);
    SetSavesIndexes(ids);
    return id;
}

bool SaveManager::HasRecord(int couple_id) {
    return Preferences::HasKey(PrefKeys::CoupleGirl(couple_id)) && Preferences::HasKey(PrefKeys::CoupleBoy(couple_id));
}

void SaveManager::WriteSave(int couple_id, int boy_num, int girl_num, int pic) {
    Preferences::SetInt(PrefKeys::CoupleBoy(couple_id), boy_num);
    Preferences::SetInt(PrefKeys::CoupleGirl(couple_id), girl_num);
    Preferences::SetInt(PrefKeys::CouplePic(couple_id), pic);
}

void SaveManager::ReadSave(int couple_id, int& boy_num, int& girl_num, int& pic) {
    boy_num = Preferences::GetInt(PrefKeys::CoupleBoy(couple_id));
    girl_num = Preferences::GetInt(PrefKeys::CoupleGirl(couple_id));
    pic = Preferences::GetInt(PrefKeys::CouplePic(couple_id));
}

void SaveManager::DeleteSave(int couple_id) {
    std::vector<int> ids = GetSavesIndexes();
    if (auto it = std::find(ids.begin(), ids.end(), couple_id); it != ids.end()) ids.erase(it);
    SetSavesIndexes(ids);
    Preferences::DeleteKey(PrefKeys::CoupleBoy(couple_id));
    Preferences::DeleteKey(PrefKeys::CoupleGirl(couple_id));
    Preferences::DeleteKey(PrefKeys::CouplePic(couple_id));
    Preferences::DeleteKey(PrefKeys::DraftOutfit(couple_id));
}

std::vector<int> SaveManager::GetSavesIndexes() { return LoadIntList(PrefKeys::CoupleIds); }
void SaveManager::SetSavesIndexes(const std::vector<int>& indexes) { SaveIntList(PrefKeys::CoupleIds, indexes); }
int SaveManager::GetSavesCount() { return GetListCount(PrefKeys::CoupleIds); }

void SaveManager::SaveIntList(const std::string& prefix, const std::vector<int>& values) {
    // Elements first, count last: a run cut short in between still reads the old, shorter list.
    for (size_t i = 0; i < values.size(); ++i) Preferences::SetInt(PrefKeys::IntListElement(prefix, static_cast<int>(i)), values[i]);
    Preferences::SetInt(PrefKeys::IntListCount(prefix), static_cast<int>(values.size()));
}

std::vector<int> SaveManager::LoadIntList(const std::string& prefix) {
    const int n = GetListCount(prefix);
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
        const std::string key = PrefKeys::IntListElement(prefix, i);
        // Every element below the count is always written; a missing one means the count is damaged, and
        // trusting it could mean billions of reads of nothing.
        if (!Preferences::HasKey(key)) {
            Log::Error("SaveManager: list " + prefix + " counts " + std::to_string(n) + " elements but has no " + key + "; it is read as " +
                       std::to_string(i) + " elements");
            break;
        }
        out.push_back(Preferences::GetInt(key));
    }
    return out;
}

int SaveManager::GetListCount(const std::string& prefix) {
    const int n = Preferences::GetInt(PrefKeys::IntListCount(prefix));
    if (n < 0) {
        Log::Error("SaveManager: the stored count of list " + prefix + " is " + std::to_string(n) + "; read as an empty list");
        return 0;
    }
    return n;
}

int SaveManager::lastCreatedSaveIndex() { return Preferences::GetInt(PrefKeys::LastSaveIndex); }
void SaveManager::lastCreatedSaveIndex(int value) { Preferences::SetInt(PrefKeys::LastSaveIndex, value); }
