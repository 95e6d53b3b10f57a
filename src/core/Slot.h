#pragma once
#include <cstdint>

#include "platform/core/TypeInfo.h"

// The places on a doll an item can take. Both dolls use the same names. NUM_OF is the count, never a slot.
enum class Slot : int32_t {
    BackgroundPicture = 0,
    Girl_Bag,
    Girl_Hat,
    Girl_Hair,
    Girl_EarRings,
    Girl_Glasses,
    Girl_Necklace,
    Girl_TShirt,
    Girl_Shirt,
    Girl_Jacket,
    Girl_Scarf,
    Girl_Belt,
    Girl_Stockings,
    Girl_Shoes,
    Girl_Bracers,
    Girl_Gloves,
    Girl_Dress,
    Girl_tight,
    Girl_Short,
    Girl_Pants,
    Girl_Eyes,
    Girl_Brows,
    Girl_Lips,
    Girl_Pulovers,
    Girl_Body,
    Girl_Skirt,
    Girl_inHand,
    Girl_Ears,
    Girl_Horns,
    Girl_Jacket_Long,
    Girl_Jacket_Slim,
    Girl_body_tatoos,
    Girl_head_tatoos,
    Girl_pet_Left,
    Girl_pet_Right = 34,
    NUM_OF = 35
};

template <>
const EnumInfo& EnumOf<Slot>();

// The parts of the body a garment covers. Slots of one zone are different pieces worn in the same place (a skirt
// and trousers, a top and a shirt): an outfit put together for the player wears one piece per zone. A dress
// covers both; a jacket, tights or a belt are layers over or under a piece and belong to none.
enum BodyZone : unsigned { kZoneNone = 0, kZoneTorso = 1u << 0, kZoneLegs = 1u << 1 };
unsigned BodyZones(Slot s);

// Slot values come from designer data: anything outside 0..34 must not index a slot array.
inline bool IsValidSlot(Slot s) { return static_cast<int32_t>(s) >= 0 && static_cast<int32_t>(s) < static_cast<int32_t>(Slot::NUM_OF); }
