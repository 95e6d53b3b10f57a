#pragma once
#include <vector>

class EquippableItem;

// A worn copy's hue (float) and its variant (int) are both stored under "<copy name>_<couple id>", so no
// item may be both recolourable and have variants, and no recolourable item may share its object name with
// an item that has variants. Logs one error line per offending item or pair; the game goes on.
void CheckColourAndVariantKeysDoNotCollide(const std::vector<EquippableItem*>& items);
