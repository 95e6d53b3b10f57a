/*
 * Maps shared game flags, counters and ids onto integer and float entries of the preference store.
 * Flags are written as 1 or 0 and read by comparing with 1, so any other stored number reads as
 * false. Counters that must not wrap go through checked steps: step_save_count clamps its sum, and
 * AddOneToCount builds on ReadCount. The achievement methods at the end share one key per save,
 * whose number holds the state.
 */
#include "saves/Prefs.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "saves/PrefKeys.h"

// The default of 1 leaves sound on until a choice has been stored.
bool Prefs::IsSoundEnabled() { return Preferences::GetInt(PrefKeys::muz, 1) == 1; }
void Prefs::IsSoundEnabled(bool value) { Preferences::SetInt(PrefKeys::muz, value ? 1 : 0); }
bool Prefs::IsTutor_Complete() { return Preferences::GetInt(PrefKeys::Tutor_Complete, 0) == 1; }
void Prefs::IsTutor_Complete(bool value) { Preferences::SetInt(PrefKeys::Tutor_Complete, value ? 1 : 0); }
int Prefs::TutorStep() { return Preferences::GetInt(PrefKeys::TutorStep, 0); }
void Prefs::TutorStep(int value) { Preferences::SetInt(PrefKeys::TutorStep, value); }
int Prefs::save_count() { return Preferences::GetInt(PrefKeys::save_count); }
void Prefs::save_count(int value) { Preferences::SetInt(PrefKeys::save_count, value); }
void Prefs::step_save_count(int by) {
    // Summed in 64 bits, because int arithmetic would overflow before the clamp could act:
    // 2147483647 + 1 is still exact here.
    const int64_t wanted = static_cast<int64_t>(save_count()) + by;
    const int64_t kept = std::clamp<int64_t>(wanted, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (kept != wanted)
        Log::Error("Prefs: save_count is at " + std::to_string(save_count()) + " and cannot go " + (by > 0 ? "up" : "down") +
                   "; it stays there");
    save_count(static_cast<int>(kept));
}
int Prefs::current_save() { return Preferences::GetInt(PrefKeys::current_save); }
void Prefs::current_save(int value) { Preferences::SetInt(PrefKeys::current_save, value); }
// This value, current_couple_id and break_city_ read as 1 until first stored; save_count and
// current_save pass no default.
int Prefs::new_couple_pressed() { return Preferences::GetInt(PrefKeys::new_couple_pressed, 1); }
void Prefs::new_couple_pressed(int value) { Preferences::SetInt(PrefKeys::new_couple_pressed, value); }
int Prefs::current_couple_id() { return Preferences::GetInt(PrefKeys::current_couple_id, 1); }
void Prefs::current_couple_id(int value) { Preferences::SetInt(PrefKeys::current_couple_id, value); }
float Prefs::amountrate() { return Preferences::GetFloat(PrefKeys::amountrate); }
void Prefs::amountrate(float value) { Preferences::SetFloat(PrefKeys::amountrate, value); }
int Prefs::break_city_() { return Preferences::GetInt(PrefKeys::break_city_, 1); }
void Prefs::break_city_(int value) { Preferences::SetInt(PrefKeys::break_city_, value); }

int Prefs::ReadCount(const char* key) {
    const int stored = Preferences::GetInt(key);
    if (stored >= 0) return stored;
    Log::Error(std::string("Prefs: the stored count \"") + key + "\" is " + std::to_string(stored) + "; read as 0");
    return 0;
}

int Prefs::AddOneToCount(const char* key) {
    // Starting from the checked value also repairs a damaged count: a stored -3 reads as 0, and 1
    // is written back.
    const int now = ReadCount(key);
    // Tested before adding, since now + 1 at the int limit would be undefined behaviour.
    if (now == std::numeric_limits<int>::max()) {
        Log::Error(std::string("Prefs: the count \"") + key + "\" is at its limit " + std::to_string(now) + " and stays there");
        return now;
    }
    Preferences::SetInt(key, now + 1);
    return now + 1;
}

// A granted achievement (2) reads as false here, so this and GetNewAchiveGranted are never both
// true for one stored number.
bool Prefs::GetNewAchiveExist(int save) { return Preferences::GetInt(PrefKeys::NewAchive(save)) == 1; }
// Overwrites a 2 as well, so either value ends the granted state.
void Prefs::SetNewAchiveExist(int save, bool value) { Preferences::SetInt(PrefKeys::NewAchive(save), value ? 1 : 0); }
bool Prefs::GetNewAchiveGranted(int save) { return Preferences::GetInt(PrefKeys::NewAchive(save)) == 2; }
void Prefs::SetNewAchiveGranted(int save) { Preferences::SetInt(PrefKeys::NewAchive(save), 2); }
