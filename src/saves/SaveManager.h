#pragma once
// The registry of couples. Every call goes to the preference store; nothing is kept in memory.
#include <string>
#include <vector>

class SaveManager {
public:
    SaveManager() = delete;

    // Hands out the next couple id, appends it to the couple list and stores the couple's record.
    static int AddSave(int boy_num, int girl_num, int pic);
    static void WriteSave(int couple_id, int boy_num, int girl_num, int pic);
    // Whether the couple's girl and boy are stored; a listed couple without them is damage (reported, not shown).
    static bool HasRecord(int couple_id);
    // Absent record keys read as 0.
    static void ReadSave(int couple_id, int& boy_num, int& girl_num, int& pic);
    // Removes the couple from the list and deletes its record; its outfit, colours and awards stay stored.
    static void DeleteSave(int couple_id);

    // The ids of the existing couples, in creation order.
    static std::vector<int> GetSavesIndexes();
    static void SetSavesIndexes(const std::vector<int>& indexes);
    // The stored count of the couple list, without reading its elements.
    static int GetSavesCount();

    // An integer list: its count under <prefix>LenIntList, element i under <prefix><i>.
    static void SaveIntList(const std::string& prefix, const std::vector<int>& values);
    static std::vector<int> LoadIntList(const std::string& prefix);
    static int GetListCount(const std::string& prefix);

    // "LastSaveIndex": the last id handed out.
    static int lastCreatedSaveIndex();
    static void lastCreatedSaveIndex(int value);
};
