#pragma once
// Every preference key the game reads or writes. Computed keys are built here, and only here: literal
// pieces joined to decimal integers with no separator (couple7_boy).
#include <string>

namespace PrefKeys {
// Dress-up scene and start-up
inline constexpr const char* is_active_doll = "is_active_doll";
inline constexpr const char* enum_boy = "enum_boy";
inline constexpr const char* group_index = "group_index";
inline constexpr const char* number_doll = "number_doll";
inline constexpr const char* amountrate = "amountrate";
inline constexpr const char* first_l = "first_l";
inline constexpr const char* FirstLaunch = "FirstLaunch";
inline constexpr const char* hasentered = "hasentered";

// Couples, saved outfits and cities
inline constexpr const char* LastSaveIndex = "LastSaveIndex";
inline constexpr const char* CoupleIds = "CoupleIds";
inline constexpr const char* save_count = "save_count";
inline constexpr const char* create_new_couple = "create_new_couple";
inline constexpr const char* current_save = "current_save";
inline constexpr const char* new_couple_pressed = "new_couple_pressed";
inline constexpr const char* current_couple_id = "current_couple_id";
inline constexpr const char* break_city_ = "break_city_";
inline constexpr const char* citycont = "citycont";
inline constexpr const char* global_city_count = "global_city_count";

// Colours and outfit checks
inline constexpr const char* First_L = "First_L";
inline constexpr const char* crowns = "crowns";

// Rating rewards
inline constexpr const char* presents = "presents";
inline constexpr const char* newpresent = "newpresent";
inline constexpr const char* new_item_unlock = "new_item_unlock";
inline constexpr const char* newenterinarea = "newenterinarea";
inline constexpr const char* alreadyOpen = "alreadyOpen";
inline constexpr const char* progessOpen = "progessOpen";

// Achievements
inline constexpr const char* finger_trash = "finger_trash";

// Tutorial
inline constexpr const char* Tutor_Complete = "Tutor_Complete";
inline constexpr const char* TutorStep = "TutorStep";

// Sound
inline constexpr const char* muz = "muz";
inline constexpr const char* music = "music";
inline constexpr const char* sound = "sound";

// ---- computed keys
// An integer list: its count under <list>LenIntList, its elements under <list><i>.
inline std::string IntListCount(const std::string& list) { return list + "LenIntList"; }
inline std::string IntListElement(const std::string& list, int i) { return list + std::to_string(i); }

inline std::string CoupleBoy(int id) { return "couple" + std::to_string(id) + "_boy"; }
inline std::string CoupleGirl(int id) { return "couple" + std::to_string(id) + "_girl"; }
inline std::string CouplePic(int id) { return "couple" + std::to_string(id) + "_pic"; }

// The saved outfit of a couple: an "alst_" list named EquippedItemsList_couple<id>.
inline std::string OutfitListName(int id) { return "EquippedItemsList_couple" + std::to_string(id); }
inline std::string AlstCount(const std::string& list) { return "alst_" + list + "_cnt"; }
inline std::string AlstElement(const std::string& list, int i) { return "alst_" + list + "_" + std::to_string(i); }
// The outfit being dressed and not yet rated: one string, the item ids one per line, so that it is written in a
// single step and a kill never leaves half of it.
inline std::string DraftOutfit(int id) { return "draft_outfit_couple" + std::to_string(id); }

// Hue (float) or variant (int) of a worn item: the displayed copy's name ("Hat3(Clone)") + "_" + couple id.
inline std::string ItemChoice(const std::string& copyName, int id) { return copyName + "_" + std::to_string(id); }

inline std::string GirlItems(int id) { return "GirlItems" + std::to_string(id); }
inline std::string SaveAchive(int id) { return "save_achive_" + std::to_string(id); }
inline std::string NewAchive(int id) { return "New_achive_" + std::to_string(id); }
}  // namespace PrefKeys
