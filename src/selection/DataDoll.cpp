/*
 * Registers the girl entry's fields with the type system, so that scene data can fill them; no
 * behaviour is added here. Zero is accepted for the id because it doubles as a list position
 * counted from 0.
 */
#include "selection/DataDoll.h"

#include "core/Doll.h"
#include "platform/audio/AudioClip.h"

DEFINE_TYPE(DataDoll, TypeBuilder<DataDoll>("DataDoll")
                          .Base<CheckedBehaviour>()
                          .Field("id", &DataDoll::id, CanBeZero)
                          .Field("name_doll", &DataDoll::name_doll)
                          .Field("ageDoll", &DataDoll::ageDoll)
                          .Field("amplua_doll", &DataDoll::amplua_doll)
                          .Field("hobby_text", &DataDoll::hobby_text)
                          .Field("ava", &DataDoll::ava)
                          .Field("template_doll", &DataDoll::template_doll)
                          .Field("snicker", &DataDoll::snicker)
                          .Field("chosenMark", &DataDoll::chosenMark, CanBeNull))
