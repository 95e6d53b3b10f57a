#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/StructInfo.h"

class AudioSource;

// Named sound effects: each name starts its own source.
class SoudsStarter : public Component {
    COMPONENT_TYPE(SoudsStarter)
public:
    struct Pair {
        std::string name;
        Ref<AudioSource> audioSource;
        static const StructInfo& Struct();
    };

    std::vector<Pair> pairs;

    // The first pair of that exact name; a missing name is an error line and nothing plays.
    void Play(const std::string& name);
};
