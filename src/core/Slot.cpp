/*
 * Holds two mappings for slots: names to numbers for the type system, and slots to the body zones
 * that outfit building compares.
 */
#include "core/Slot.h"

template <>
const EnumInfo& EnumOf<Slot>() {
    // These pairs repeat the enum by hand, so a new slot must be added in both places with the
    // same number. NUM_OF has no entry because it is a count.
    static const EnumInfo info{
        "Slot",
        {{"BackgroundPicture", 0}, {"Girl_Bag", 1},          {"Girl_Hat", 2},          {"Girl_Hair", 3},      {"Girl_EarRings", 4},
         {"Girl_Glasses", 5},      {"Girl_Necklace", 6},     {"Girl_TShirt", 7},       {"Girl_Shirt", 8},     {"Girl_Jacket", 9},
         {"Girl_Scarf", 10},       {"Girl_Belt", 11},        {"Girl_Stockings", 12},   {"Girl_Shoes", 13},    {"Girl_Bracers", 14},
         {"Girl_Gloves", 15},      {"Girl_Dress", 16},       {"Girl_tight", 17},       {"Girl_Short", 18},    {"Girl_Pants", 19},
         {"Girl_Eyes", 20},        {"Girl_Brows", 21},       {"Girl_Lips", 22},        {"Girl_Pulovers", 23}, {"Girl_Body", 24},
         {"Girl_Skirt", 25},       {"Girl_inHand", 26},      {"Girl_Ears", 27},        {"Girl_Horns", 28},    {"Girl_Jacket_Long", 29},
         {"Girl_Jacket_Slim", 30}, {"Girl_body_tatoos", 31}, {"Girl_head_tatoos", 32}, {"Girl_pet_Left", 33}, {"Girl_pet_Right", 34}}};
    return info;
}

unsigned BodyZones(Slot s) {
    switch (s) {
    case Slot::Girl_TShirt:
    case Slot::Girl_Shirt:
    case Slot::Girl_Pulovers: return kZoneTorso;
    case Slot::Girl_Skirt:
    case Slot::Girl_Pants:
    case Slot::Girl_Short: return kZoneLegs;
    case Slot::Girl_Dress: return kZoneTorso | kZoneLegs;
    // Slots without a zone never clash by zone, only by slot. Values outside the enum land here
    // too, so no IsValidSlot check is needed first.
    default: return kZoneNone;
    }
}
