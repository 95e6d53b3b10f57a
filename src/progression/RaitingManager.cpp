/*
 * Runs a jury show from scores dealt in advance to the prize. Start deals them with RateMaker;
 * Raiting, GetEmoji, Update, ShowStarsOnDiadem and ClearRaiting then carry a juror's turn, sharing
 * cont and the running total contStarsOnDiadem. EndRate writes the prizes to the preferences. The
 * outcome depends on the total against kCrownTotal: below it the panel opens, at it a crown
 * appears as well, and above it a crown and a cavalier come. The turn methods do not call one
 * another, so each relies on the earlier ones having run.
 */
#include "progression/RaitingManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "appearance/CheckDiadem.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Text.h"
#include "progression/StarCabaleros.h"
#include "saves/PrefKeys.h"
#include "saves/Prefs.h"
#include "sound/AudioUtils.h"

DEFINE_TYPE(RaitingManager, TypeBuilder<RaitingManager>("RaitingManager")
                                .Base<Component>()
                                .Field("stars", &RaitingManager::stars)
                                .Field("avas", &RaitingManager::avas)
                                .Field("starsOnDiadem", &RaitingManager::starsOnDiadem)
                                .Field("starsOnCavaler", &RaitingManager::starsOnCavaler)
                                .Field("model", &RaitingManager::model)
                                .Field("amount_test", &RaitingManager::amount_test)
                                .Field("panelUI", &RaitingManager::panelUI)
                                .Field("diademMessage", &RaitingManager::diademMessage)
                                .Field("cabalerosDialog", &RaitingManager::cabalerosDialog)
                                .Field("speedStars", &RaitingManager::speedStars)
                                .Field("cabaleros", &RaitingManager::cabaleros)
                                .Field("cities", &RaitingManager::cities)
                                .Field("btn_GO_rate", &RaitingManager::btn_GO_rate)
                                .Field("jurorScores", &RaitingManager::jurorScores, CanBeEmpty)
                                .Field("totalText", &RaitingManager::totalText, CanBeEmpty)
                                .Field("verdictText", &RaitingManager::verdictText, CanBeEmpty)
                                .Field("cabalerosGift", &RaitingManager::cabalerosGift, CanBeEmpty)
                                .Field("presentPictures", &RaitingManager::presentPictures, CanBeEmpty)
                                .Method("RateMaker", &RaitingManager::RateMaker)
                                .Method("ChekMuzic", &RaitingManager::ChekMuzic)
                                .Method("BtnGO_Rate", &RaitingManager::BtnGO_Rate)
                                .Method("Raiting", &RaitingManager::Raiting)
                                .Method("GetEmoji", &RaitingManager::GetEmoji)
                                .Method("ClearRaiting", &RaitingManager::ClearRaiting)
                                .Method("ShowStarsOnDiadem", &RaitingManager::ShowStarsOnDiadem)
                                .Method("EndRate", &RaitingManager::EndRate)
                                .Method("ShowUI_Podium", &RaitingManager::ShowUI_Podium)
                                .Method("ShowCabaleros", &RaitingManager::ShowCabaleros)
                                .Method("GGG", &RaitingManager::GGG)
                                .Method("BtnBackInDollSelection", &RaitingManager::BtnBackInDollSelection)
                                .Method("BtnGoPersonalArea_Diadem", &RaitingManager::BtnGoPersonalArea_Diadem)
                                .Method("BtnGoPersonalArea_Cabaleros", &RaitingManager::BtnGoPersonalArea_Cabaleros))

namespace {

// The running engine's city of the show.
struct ShowCity {
    int index = 0;
};

// A text with its "{total}" filled in.
std::string Filled(std::string text, int total) {
    const std::string mark = "{total}";
    if (auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), std::to_string(total));
    return text;
}

// An entry of a designer-set list, or null with an error line when the scene holds fewer.
SceneObject* Entry(const std::vector<Ref<SceneObject>>& list, int i, const char* field) {
    if (i >= 0 && static_cast<size_t>(i) < list.size()) return list[static_cast<size_t>(i)].Get();
    Log::Error(std::string("RaitingManager: ") + field + " has no entry " + std::to_string(i) + " (it holds " +
               std::to_string(list.size()) + ")");
    return nullptr;
}
}  // namespace

// Hands out a reference, so Start's correction of a bad city stays for later readers.
int& RaitingManager::index_city() { return Engine::Current().State<ShowCity>().index; }
RaitingManager* RaitingManager::Instance() { return Engine::Current().Registered<RaitingManager>(); }

void RaitingManager::Awake() { Engine::Current().Registered<RaitingManager>() = this; }

// Clears the entry only while it still names this object: a manager that registered later must not
// be erased by an older one going away.
void RaitingManager::OnDestroy() {
    if (RaitingManager*& instance = Engine::Current().Registered<RaitingManager>(); instance == this) instance = nullptr;
}

void RaitingManager::Start() {
    // An empty list is handled apart because std::clamp needs a lower bound no greater than the
    // upper, and the last index would be -1.
    if (!cities.empty()) {
        int& city = index_city();
        const int last = static_cast<int>(cities.size()) - 1;
        if (city < 0 || city > last) {
            Log::Error("RaitingManager: city " + std::to_string(city) + " is not one of the " + std::to_string(cities.size()) +
                       " cities of the show; showing city " + std::to_string(std::clamp(city, 0, last)));
            city = std::clamp(city, 0, last);
        }
        ShowObject(cities[static_cast<size_t>(city)], true);
    } else {
        Log::Error("RaitingManager on object " + Name() + ": no cities; the show has no background");
    }
    // The score is stored as a float by the rating; the store's integer read takes its whole part.
    RateMaker(Preferences::GetInt(PrefKeys::amountrate));
    // The tally under the diadem speaks the player's language from the start, not only once stars land on it.
    ShowTotal();
    StartSequence(ShoeBtnRate());
    Preferences::SetInt(PrefKeys::newenterinarea, 0);
    ChekMuzic();
}

// Foretells the sum that RateMaker deals out, without rolling it. Each juror gives at least one
// star, so an amount below kJurors still comes to kJurors.
int RaitingManager::JuryTotalFor(int amount) { return std::max(std::clamp(amount, 1, kJurors * kStars), kJurors); }

// Every juror starts with one star, and the remaining amount - kJurors stars go one by one to
// random jurors. A draw that hits a juror already at kStars is repeated without counting. The
// upper clamp keeps the loop finite: with more stars than places it would never end.
void RaitingManager::RateMaker(int amount) {
    amount = std::clamp(amount, 1, kJurors * kStars);
    std::vector<int> r(kJurors, 1);
    for (int made = 0; made < amount - kJurors;) {
        int& pick = r[static_cast<size_t>(Random::Range(0, kJurors))];
        if (pick <= kStars - 1) {
            ++pick;
            ++made;
        }
    }
    raitings_jury = r;
    std::string line = "RaitingManager: jury";
    for (int v : r) line += " " + std::to_string(v);
    Log::Info(line);
}

Sequence RaitingManager::ShoeBtnRate() {
    co_await WaitSeconds(4);
    ShowObject(btn_GO_rate, true);
}

void RaitingManager::ChekMuzic() { AudioUtils::ApplySoundSwitch(Owner()->GetComponent<AudioSource>()); }

void RaitingManager::SetShowFlag(const char* flag, bool value) {
    if (Animator* a = Owner()->GetComponent<Animator>()) a->SetBool(flag, value);
    else Log::Error("RaitingManager on object " + Name() + ": no Animator for \"" + flag + "\"; the jury doesn't play");
}

void RaitingManager::SetModelSize(bool value) {
    SceneObject* m = model.Get();
    if (Animator* a = m ? m->GetComponent<Animator>() : nullptr) a->SetBool("modelSize", value);
}

void RaitingManager::BtnGO_Rate(SceneObject* button) {
    SetShowFlag("RaitingGo", true);
    if (button) button->SetActive(false);
}

// One juror's turn: remembers where the stars rest, shows as many as the juror gave and adds them
// to the total. ClearRaiting must have put the stars back before the next turn, or positions in
// mid-flight would be saved as their resting places.
void RaitingManager::Raiting() {
    if (cont >= kJurors) {
        Log::Error("RaitingManager: a juror turn after all " + std::to_string(kJurors) + " jurors have rated; ignored");
        SetShowFlag("RaitingGo", false);
        return;
    }
    // Taken before the total grows, since it is the first diadem slot for this juror: after scores
    // of 3 and 4 it is 7, and the third juror's stars fly to slots 7, 8 and on.
    lastContStarsOnDiadem = contStarsOnDiadem;
    for (size_t i = 0; i < stars.size() && i < static_cast<size_t>(kStars); ++i) {
        SceneObject* s = stars[i].Get();
        if (!s) continue;
        RectTransform* rt = s->GetRectTransform();
        const Vec3 p = s->GetTransform().localPosition;
        pos_x[i] = rt ? rt->anchoredPosition.x : p.x;
        pos_y[i] = rt ? rt->anchoredPosition.y : p.y;
        scale_x[i] = s->GetTransform().localScale.x;
        scale_y[i] = s->GetTransform().localScale.y;
    }
    const int r = raitings_jury[static_cast<size_t>(cont)];
    for (int i = 0; i < r && i < static_cast<int>(stars.size()); ++i) ShowObject(stars[static_cast<size_t>(i)], true);
    // From here cont includes this turn, so GetEmoji finds the current juror at cont - 1.
    ++cont;
    contStarsOnDiadem += r;
    if (cont >= kJurors) SetShowFlag("RaitingGo", false);
}

void RaitingManager::GetEmoji() {
    const int j = cont - 1;
    if (j < 0) {
        Log::Error("RaitingManager: GetEmoji before the first juror's turn; ignored");
        return;
    }
    if (SceneObject* ava = Entry(avas, j, "avas")) {
        // Faces are ordered by score from child 0: a score of 3 picks child 2.
        const size_t face = static_cast<size_t>(raitings_jury[static_cast<size_t>(j)] - 1);
        if (SceneObject* f = ava->Child(face)) {
            // One face at a time: the verdict replaces the face the juror waited with.
            for (size_t c = 0; c < ava->ChildCount(); ++c)
                if (SceneObject* other = ava->Child(c); other && other != f) other->SetActive(false);
            f->SetActive(true);
        } else {
            Log::Error("RaitingManager: juror " + std::to_string(j) + " has no face " + std::to_string(face));
        }
    }
    if (static_cast<size_t>(j) < jurorScores.size())
        if (SceneObject* score = jurorScores[static_cast<size_t>(j)].Get()) {
            if (Text* number = score->GetComponentInChildren<Text>(true))
                number->text = std::to_string(raitings_jury[static_cast<size_t>(j)]);
            score->SetActive(true);
        }
    // Set even when a face or a score is missing, so that the stars still fly.
    fly_stars = true;
}

// Moves up to kStars stars a frame, also those not shown, towards successive diadem slots at
// speedStars units per second, until ClearRaiting ends the flight.
void RaitingManager::Update() {
    if (!fly_stars) return;
    const float step = static_cast<float>(speedStars) * Time::deltaTime();
    for (size_t i = 0; i < stars.size() && i < static_cast<size_t>(kStars); ++i) {
        SceneObject* s = stars[i].Get();
        const size_t slot = static_cast<size_t>(lastContStarsOnDiadem) + i;
        SceneObject* target = slot < starsOnDiadem.size() ? starsOnDiadem[slot].Get() : nullptr;
        if (!s || !target) continue;  // past the last slot there is no juror star to show
        Transform& t = s->GetTransform();
        const Vec3 from = t.Position();
        const Vec3 to = target->GetTransform().Position();
        const float dx = to.x - from.x, dy = to.y - from.y;
        const float d = std::sqrt(dx * dx + dy * dy);
        // A star within one step of its slot lands exactly instead of overshooting: with a step of
        // 4, a distance of 10 shrinks to 6, 2 and 0. A zero distance takes the same path, so
        // nothing is divided by zero.
        const float k = d <= step || d <= 0 ? 1.0f : step / d;
        t.SetPosition({from.x + dx * k, from.y + dy * k, 0});
        const Transform* parent = t.Parent();
        // The rotation set is relative to the parent, so the parent's own is taken off: a slot at
        // 30 and a parent at 10 give 20.
        t.localRotation = target->GetTransform().Rotation() - (parent ? parent->Rotation() : 0.0f);
    }
}

// Puts back what Raiting saved, in the same kind of coordinates it was read in, and hides the
// stars. Ending the flight in the same call keeps Update from pulling them away again.
void RaitingManager::ClearRaiting() {
    for (size_t i = 0; i < stars.size() && i < static_cast<size_t>(kStars); ++i) {
        SceneObject* s = stars[i].Get();
        if (!s) continue;
        Transform& t = s->GetTransform();
        if (RectTransform* rt = s->GetRectTransform()) rt->anchoredPosition = {pos_x[i], pos_y[i]};
        else t.localPosition = {pos_x[i], pos_y[i], t.localPosition.z};
        t.localScale.x = scale_x[i];
        t.localScale.y = scale_y[i];
        t.localRotation = 0;
        s->SetActive(false);
    }
    fly_stars = false;
}

// Lights the slots filled so far and starts the outcome at most once. A total above kCrownTotal
// can only grow, so it need not wait for endRate; one at or below it could still rise with the
// next juror. Those two cases therefore need a call after EndRate.
void RaitingManager::ShowStarsOnDiadem() {
    const int T = contStarsOnDiadem;
    for (int i = 0; i < T && i < static_cast<int>(starsOnDiadem.size()); ++i) ShowObject(starsOnDiadem[static_cast<size_t>(i)], true);
    ShowTotal();
    if (outcomeStarted) return;
    if (T > kCrownTotal) {
        outcomeStarted = true;
        StartSequence(ShowCroneOnHead());
        SetModelSize(true);
    } else if (T == kCrownTotal && endRate) {
        outcomeStarted = true;
        ShowObject(diademMessage, true);
        StartSequence(ShowCroneOnHead());
        SetModelSize(true);
        ShowObject(panelUI, true);
    } else if (T < kCrownTotal && endRate) {
        outcomeStarted = true;
        ShowObject(panelUI, true);
    }
}

// The crown comes after one second, AnimUI starts at four and the model may be hidden at six.
// AnimUI is started as a sequence of its own, so the last wait runs beside it.
Sequence RaitingManager::ShowCroneOnHead() {
    co_await WaitSeconds(1);
    if (CheckDiadem* d = Owner()->GetComponent<CheckDiadem>(); d && !d->diadems.empty()) {
        const int crowns = Prefs::ReadCount(PrefKeys::crowns);
        const int last = static_cast<int>(d->diadems.size()) - 1;
        if (crowns < 0 || crowns > last)
            Log::Error("RaitingManager: no crown picture for " + std::to_string(crowns) + " crowns (" + std::to_string(d->diadems.size()) +
                       " pictures); showing the nearest");
        // The crown count is itself the picture's index, held to the list: a count of 2 shows
        // entry 2, and with five pictures a count of 9 shows entry 4.
        if (Image* img = d->diadems[static_cast<size_t>(std::clamp(crowns, 0, last))].Get()) img->Owner()->SetActive(true);
    } else {
        Log::Error("RaitingManager on object " + Name() + ": no CheckDiadem with crown pictures; no crown is shown");
    }
    co_await WaitSeconds(3);
    StartSequence(AnimUI());
    co_await WaitSeconds(2);
    // The stage makes room for the cavalier; with no cavalier to come, the crowned couple stays in view.
    if (contStarsOnDiadem > kCrownTotal) ShowObject(model, false);
}

Sequence RaitingManager::AnimUI() {
    co_await NextFrame();
    SetModelSize(false);
    // The stars beyond kCrownTotal are the cavalier's. At exactly kCrownTotal that is 0, so no
    // star lights and no dialog opens from here.
    co_await FlyStarsCabaleros(contStarsOnDiadem - kCrownTotal);
}

Sequence RaitingManager::FlyStarsCabaleros(int contStars) {
    co_await NextFrame();
    // One star lights every quarter second. With three surplus stars, the third is marked as last
    // about 0.75 seconds after the first lit up.
    for (int i = 0; i < contStars; ++i) {
        SceneObject* star = Entry(starsOnCavaler, i, "starsOnCavaler");
        if (star) star->SetActive(true);
        co_await WaitSeconds(0.25f);
        if (i == contStars - 1) {
            if (StarCabaleros* c = star ? star->GetComponent<StarCabaleros>() : nullptr) c->isLast = true;
            else
                // Without a last star nobody would open the dialog.
                ShowCabaleros();
        }
    }
}

// Books the prize: a crown from kCrownTotal up, and a present besides when the total is above it.
// Each call adds to the stored counts, so it must run once per show, after the last juror's turn.
// It opens no panel itself; the next ShowStarsOnDiadem reads endRate and does.
void RaitingManager::EndRate() {
    const int T = contStarsOnDiadem;
    if (T >= kCrownTotal) Prefs::AddOneToCount(PrefKeys::crowns);
    if (T > kCrownTotal) {
        Prefs::AddOneToCount(PrefKeys::presents);
        Preferences::SetInt(PrefKeys::newpresent, 1);
        Preferences::SetInt(PrefKeys::new_item_unlock, 1);
    }
    endRate = true;
    Log::Info("RaitingManager: " + std::to_string(T) + " stars from the jury");
    if (Text* line = verdictText.Get()) {
        // Why this prize, or what a crown would have wanted.
        const char* term = T < kCrownTotal ? "jury/verdict_short" : T == kCrownTotal ? "jury/verdict_crown" : "jury/verdict_present";
        line->text = Filled(Localization::Get(term), T);
    }
}

void RaitingManager::ShowTotal() {
    if (Text* t = totalText.Get()) t->text = Filled(Localization::Get("jury/total"), contStarsOnDiadem);
}

void RaitingManager::ShowUI_Podium() { ShowObject(panelUI, true); }

void RaitingManager::ShowCabaleros() {
    ShowObject(cabalerosDialog, true);
    if (cabaleros.empty()) {
        Log::Error("RaitingManager on object " + Name() + ": no cabaleros to show in the dialog");
        return;
    }
    ShowObject(cabaleros[static_cast<size_t>(Random::Range(0, static_cast<int>(cabaleros.size())))], true);
    // He brings the present just won: the personal area shows the newest present as picture "presents".
    if (Image* gift = cabalerosGift.Get(); gift && !presentPictures.empty()) {
        // EndRate must have counted the present before this, as the picture is looked up by the
        // stored count. Counts past the last picture show the last one.
        const int last = static_cast<int>(presentPictures.size()) - 1;
        gift->sprite = presentPictures[static_cast<size_t>(std::clamp(Preferences::GetInt(PrefKeys::presents), 0, last))];
    }
}

// Deals new scores without resetting cont or the total, so stars already counted stay counted.
void RaitingManager::GGG() { RateMaker(amount_test); }

// The shared way out of the show, with the preferences written before the scene changes. Start
// feeds amountrate to RateMaker, so a show entered with no new amount stored uses 4.
// new_item_unlock is raised here for every outcome, while EndRate raises it only with a present.
void RaitingManager::LeaveFor(const char* scene) {
    Preferences::SetInt(PrefKeys::new_item_unlock, 1);
    Preferences::SetInt(PrefKeys::amountrate, 4);
    Engine::Current().LoadScene(scene);
}

void RaitingManager::BtnBackInDollSelection() { LeaveFor("GameDressUp"); }
void RaitingManager::BtnGoPersonalArea_Diadem() { LeaveFor("PersonalArea"); }
void RaitingManager::BtnGoPersonalArea_Cabaleros() { LeaveFor("PersonalArea"); }
