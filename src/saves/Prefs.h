#pragma once
// Typed access to the keys several parts of the game share. Every member reads or writes at once;
// nothing is cached.
class Prefs {
public:
    Prefs() = delete;

    static bool IsSoundEnabled();
    static void IsSoundEnabled(bool value);
    static bool IsTutor_Complete();
    static void IsTutor_Complete(bool value);
    static int TutorStep();
    static void TutorStep(int value);
    static int save_count();
    static void save_count(int value);
    // Adds `by`, saturating at the int range with an error line: a damaged count must not wrap.
    static void step_save_count(int by);
    static int current_save();
    static void current_save(int value);
    static int new_couple_pressed();
    static void new_couple_pressed(int value);
    static int current_couple_id();
    static void current_couple_id(int value);
    static float amountrate();
    static void amountrate(float value);
    static int break_city_();
    static void break_city_(int value);

    // A stored count of trophies ("crowns", "presents"): never below 0. A damaged one (negative; a float or an
    // out-of-range number the store clamps) reads as the nearest sound value, with an error line.
    static int ReadCount(const char* key);
    // Adds one to such a count, saturating at the int range, and returns what was stored.
    static int AddOneToCount(const char* key);

    static bool GetNewAchiveExist(int save);
    static void SetNewAchiveExist(int save, bool value);
    // "New_achive_" = 2: the pending achievement has been counted, and not shown yet. It is never counted again.
    static bool GetNewAchiveGranted(int save);
    static void SetNewAchiveGranted(int save);
};
