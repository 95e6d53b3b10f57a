/*
 * Plays an audio source looked up by name in a list filled from scene data, with an error line
 * when the name or its source is missing.
 */
#include "sound/SoudsStarter.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

DEFINE_TYPE(SoudsStarter, TypeBuilder<SoudsStarter>("SoudsStarter")
                              .Base<Component>()
                              .Field("pairs", &SoudsStarter::pairs, CanBeEmpty)
                              .Method("Play", &SoudsStarter::Play))

const StructInfo& SoudsStarter::Pair::Struct() {
    // Built at the first call and shared by later ones.
    static const StructInfo info =
        StructBuilder<Pair>("SoudsStarter.Pair").Field("name", &Pair::name).Field("audioSource", &Pair::audioSource).Build();
    return info;
}

void SoudsStarter::Play(const std::string& name) {
    for (Pair& p : pairs) {
        if (p.name != name) continue;
        if (AudioSource* source = p.audioSource.Get()) source->Play();
        else Log::Error("Sound '" + name + "' of SoudsStarter on object " + Name() + " has no audio source");
        // The search ends at the first match even if its source is missing, so a second pair of
        // the same name is never tried.
        return;
    }
    Log::Error("Sound with name '" + name + "' was not found!");
}
