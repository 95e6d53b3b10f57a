#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/core/StructInfo.h"

class AudioClip;
class AudioSource;

// A doll's voice: behaviours, each with its own clips and its own rule for how often it may speak. Every
// behaviour of every doll plays on the audio source of the voice that started last.
class DollVoice : public Component {
    COMPONENT_TYPE(DollVoice)
public:
    struct VoiceBeh {
        // The running engine's shared voice: the DollVoice whose first frame ran last; null when none lives.
        static DollVoice* dollVoice();

        std::vector<std::shared_ptr<AudioClip>> audios;

        // A clip at a uniformly random index; it also becomes the shared source's clip. Null without clips
        // or without a shared source.
        std::shared_ptr<AudioClip> GetAudioClip();
        static const StructInfo& Struct();

    protected:
        // Starts a clip on the shared source, cutting off what it played. False when nothing could play.
        bool PlayClip();
    };

    // At most one clip per `timer` seconds.
    struct OneInTime : VoiceBeh {
        float timer = 0;
        void Say();
        static const StructInfo& Struct();

    private:
        float lastSay = 0;
        float timeGap = 0;
    };

    // One clip per `countMax` requests, the first on request countMax + 1.
    struct OneInCount : VoiceBeh {
        int countMax = 20;
        void Say();
        static const StructInfo& Struct();

    private:
        int count = 0;
    };

    // Speaks after `timeGap` seconds without activity, and again every `timeGap` seconds of idling.
    struct OneInNoActiv : VoiceBeh {
        bool activity = false;
        float timeGap = 30;
        void Say();
        // The inactivity watch: runs every frame on the shared runner.
        Sequence LookActivity();
        static const StructInfo& Struct();

    private:
        float nowTimeGap = 0;
    };

    OneInTime angry;
    OneInCount ugu;
    OneInNoActiv boring;
    OneInTime fun;
    Ref<AudioSource> audioSource;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The object that runs the inactivity watches; null until a voice has started.
    static SceneObject* Runner();
    // The runner's bare component type, for the type registry.
    static const TypeInfo& RunnerType();
};
