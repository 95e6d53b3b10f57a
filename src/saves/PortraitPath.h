#pragma once
#include <string>

// Where a couple's portrait lives: the persistent data folder joined with "DollImage_" + id (no extension).
// It sits with the stored state so the dress-up controller that takes the portrait and the podium that shows
// it name the same file without one depending on the other.
std::string CouplePortraitPath(int coupleId);
