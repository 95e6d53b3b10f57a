#pragma once

// One thing the player does to the couple being dressed, as the dressing code announces it once it is done.
enum class DressingStep { PutOn, TakeOff, Recolour, Variant, Randomize };

inline const char* DressingStepName(DressingStep s) {
    switch (s) {
    case DressingStep::PutOn: return "put on";
    case DressingStep::TakeOff: return "take off";
    case DressingStep::Recolour: return "recolour";
    case DressingStep::Variant: return "variant";
    case DressingStep::Randomize: return "randomize";
    }
    return "step";
}
