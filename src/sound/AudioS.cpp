/*
 * Sets the volume of a scene's audio sources from the stored switch PrefKeys::muz and keeps the
 * button's icon in step with it. Everything goes through ReApply: Awake runs it, BtnMusic flips
 * the stored value and runs it, and adding or removing a source ends with it. The on/off state
 * isn't kept here, so each pass reads the preference afresh.
 */
#include "sound/AudioS.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "saves/PrefKeys.h"

AudioS* AudioS::instance() { return Engine::Current().Registered<AudioS>(); }

DEFINE_TYPE(AudioS, TypeBuilder<AudioS>("AudioS")
                        .Base<Component>()
                        .Field("allAudioSources", &AudioS::allAudioSources, CanBeEmpty)
                        .Field("icons", &AudioS::icons)
                        .Field("btn_muz", &AudioS::btn_muz, CanBeNull)
                        .Method("BtnMusic", &AudioS::BtnMusic)
                        .Method("addNewAudioSource", &AudioS::addNewAudioSource)
                        .Method("removeAudioSource", &AudioS::removeAudioSource))

void AudioS::Awake() {
    // A later instance leaves the slot to the first but still applies the switch to its own
    // sources.
    if (AudioS*& first = Engine::Current().Registered<AudioS>(); !first) first = this;
    ReApply();
}

void AudioS::OnDestroy() {
    // The check keeps an instance that never took the slot from clearing another's registration.
    if (AudioS*& first = Engine::Current().Registered<AudioS>(); first == this) first = nullptr;
}

void AudioS::ReApply() {
    const bool on = Preferences::GetInt(PrefKeys::muz, 1) != 0;
    const float volume = on ? kOnVolume : 0.0f;
    // The source on this same object follows the switch even when it isn't in the list.
    if (auto* own = GetComponent<AudioSource>()) own->volume = volume;
    for (auto& s : allAudioSources)
        if (AudioSource* src = s.Get()) src->volume = volume;

    if (!btn_muz) return;
    const size_t which = on ? 0 : 1;
    // With a single icon, switch on picks 0 and shows it, while switch off picks 1 and ends here;
    // the volumes are already set by then.
    if (which >= icons.size()) {
        Log::Error("AudioS on object " + Name() + ": icons needs two pictures (sound on, sound off), it has " +
                   std::to_string(icons.size()));
        return;
    }
    if (auto* image = btn_muz->GetComponent<Image>()) image->sprite = icons[which];
    else Log::Error("AudioS on object " + Name() + ": btn_muz has no Image for the icon");
}

void AudioS::BtnMusic() {
    const bool on = Preferences::GetInt(PrefKeys::muz, 1) != 0;
    Preferences::SetInt(PrefKeys::muz, on ? 0 : 1);
    ReApply();
}

void AudioS::addNewAudioSource(AudioSource* source) {
    if (source && std::none_of(allAudioSources.begin(), allAudioSources.end(), [source](auto& r) { return r.Get() == source; }))
        allAudioSources.emplace_back(source);
    ReApply();
}

void AudioS::removeAudioSource(AudioSource* source) {
    // A source taken off the list keeps its last volume, unless it is the one on this object.
    if (source)
        allAudioSources.erase(
            std::remove_if(allAudioSources.begin(), allAudioSources.end(), [source](auto& r) { return r.Get() == source; }),
            allAudioSources.end());
    ReApply();
}
