// The configuration check of the core components: which field values are reported and with which words,
// linking of required sibling components, and the once-only initialisation that spreads through the
// object tree and through fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/EngineFixture.h"
#include "core/CheckedBehaviour.h"
#include "platform/core/SceneObject.h"

namespace {

using Strings = std::vector<std::string>;

// One field for each kind of value the check looks at, most of them paired with a twin whose flag
// relaxes the rule. The defaults are chosen so that an untouched instance reports nothing, which
// lets a scene set just the field under test and expect just that field's error.
class CheckedFields : public CheckedBehaviour {
    COMPONENT_TYPE(CheckedFields)
public:
    int plain = 0;
    // CanBeZero does not lift the ban on negative values: 0 passes, but -0.5 is still reported.
    // Only CanBeNegative, on the next field, lets a value below zero through.
    float zeroOk = 0;
    float negOk = 0;
    double precise = 0;
    std::string title = "set";
    std::string note;
    std::vector<int> list{1};
    std::vector<int> optional;
    Ref<SceneObject> maybe;
    // Registered without CanBeNull, yet a null here is expected to pass in silence, as the first
    // row of the field test shows. A null reference is reported by linking, for a required
    // component, and not by the value check.
    Ref<SceneObject> must;
    bool flag = false;
    int hidden = -1;  // runtime state: never checked
    int notSaved = -1;  // likewise
};
// Registration order matters: when several fields of one component are wrong, their errors are
// expected in this order, for example plain, then title, then list.
DEFINE_TYPE(CheckedFields, TypeBuilder<CheckedFields>("CheckedFields")
                               .Base<CheckedBehaviour>()
                               .Field("plain", &CheckedFields::plain)
                               .Field("zeroOk", &CheckedFields::zeroOk, CanBeZero)
                               .Field("negOk", &CheckedFields::negOk, CanBeNegative)
                               .Field("precise", &CheckedFields::precise)
                               .Field("title", &CheckedFields::title)
                               .Field("note", &CheckedFields::note, CanBeEmpty)
                               .Field("list", &CheckedFields::list)
                               .Field("optional", &CheckedFields::optional, CanBeEmpty)
                               .Field("maybe", &CheckedFields::maybe, CanBeNull)
                               .Field("must", &CheckedFields::must)
                               .Field("flag", &CheckedFields::flag)
                               .Field("hidden", &CheckedFields::hidden, HiddenFromDesigner)
                               .Field("notSaved", &CheckedFields::notSaved, NotSaved))

class CheckedPart : public Component {
    COMPONENT_TYPE(CheckedPart)
};
DEFINE_TYPE(CheckedPart, TypeBuilder<CheckedPart>("CheckedPart").Base<Component>())

class CheckedOther : public Component {
    COMPONENT_TYPE(CheckedOther)
};
DEFINE_TYPE(CheckedOther, TypeBuilder<CheckedOther>("CheckedOther").Base<Component>())

// Requires parts at its own level; `loose` is linked nowhere because no level below requires its type.
class CheckedLinker : public CheckedBehaviour {
    COMPONENT_TYPE(CheckedLinker)
public:
    Ref<CheckedPart> part;
    // A list takes every matching sibling, where the single reference above takes the first one.
    std::vector<Ref<CheckedPart>> parts;
    Ref<CheckedOther> loose;
    // Stays empty on purpose: each run of the check leaves one line about it in the log, so a
    // second run would be noticed.
    std::vector<int> list;
};
// The requirement is declared on this level of the type, the same level that owns the AutoLink
// fields. Two of those fields want a CheckedPart, so one missing component gives two error lines,
// one per field.
DEFINE_TYPE(CheckedLinker, TypeBuilder<CheckedLinker>("CheckedLinker")
                               .Base<CheckedBehaviour>()
                               .Require<CheckedPart>()
                               .Field("part", &CheckedLinker::part, AutoLink)
                               .Field("parts", &CheckedLinker::parts, AutoLink)
                               .Field("loose", &CheckedLinker::loose, AutoLink | CanBeNull)
                               .Field("list", &CheckedLinker::list))

class CheckedDerived : public CheckedLinker {
    COMPONENT_TYPE(CheckedDerived)
public:
    int level = 0;
    // A counter and not a flag, so that a repeated initialisation that awoke the component again
    // would show as 2.
    int awakened = 0;

protected:
    void OnAwake() override { ++awakened; }
};
// CheckedOther is required here, one level above the class that declares `loose`. A requirement
// does not reach down to inherited fields, so `loose` keeps its scene value even when a
// CheckedOther sits beside it.
DEFINE_TYPE(
    CheckedDerived,
    TypeBuilder<CheckedDerived>("CheckedDerived").Base<CheckedLinker>().Require<CheckedOther>().Field("level", &CheckedDerived::level))

class CheckedNode : public CheckedBehaviour {
    COMPONENT_TYPE(CheckedNode)
public:
    Ref<CheckedNode> next;
    // May hold the same node twice or the node itself; initialisation has to cope with such
    // repeats and cycles without checking a node again.
    std::vector<Ref<CheckedNode>> more;
    std::vector<int> list;  // left empty: each check of a node shows as one line
};
DEFINE_TYPE(CheckedNode, TypeBuilder<CheckedNode>("CheckedNode")
                             .Base<CheckedBehaviour>()
                             .Field("next", &CheckedNode::next, CanBeNull)
                             .Field("more", &CheckedNode::more, CanBeEmpty)
                             .Field("list", &CheckedNode::list))

class CheckedRuntime : public CheckedBehaviour {
    COMPONENT_TYPE(CheckedRuntime)
public:
    std::vector<int> list;
    bool awakened = false;

protected:
    void OnAwake() override { awakened = true; }
};
// CanBeAddedInRuntime is set on the type as a whole, not on a field. It is what makes a component
// added by code skip the automatic initialisation.
DEFINE_TYPE(
    CheckedRuntime,
    TypeBuilder<CheckedRuntime>("CheckedRuntime").Base<CheckedBehaviour>().Flags(CanBeAddedInRuntime).Field("list", &CheckedRuntime::list))

class CheckedBehaviourTest : public EngineFixture {
protected:
    // Scenes name their components by string, so the types must be in the registry before one is
    // loaded. This runs for each test, so registering the same type again has to be harmless.
    void SetUp() override {
        for (const TypeInfo* t : {&CheckedFields::Type(), &CheckedPart::Type(), &CheckedOther::Type(), &CheckedLinker::Type(),
                                  &CheckedDerived::Type(), &CheckedNode::Type(), &CheckedRuntime::Type()})
            TypeRegistry::Register(*t);
        EngineFixture::SetUp();
    }
};

// The part shared by the expected messages, for example "CheckedNode on object Kid".
std::string Location(const std::string& type, const std::string& object) { return type + " on object " + object; }

TEST_F(CheckedBehaviourTest, EachFieldKindIsReportedWithItsOwnWords) {
    const std::string at = Location("CheckedFields", "Holder");
    struct Row {
        std::string fields;
        Strings errors;
    };
    // Each row is a fragment of component JSON and the full list of errors it must cause. The
    // seven-digit value makes sure that all digits are printed, not a rounded or exponent form.
    std::vector<Row> rows = {
        {R"("plain": 0, "zeroOk": 0, "maybe": null, "must": null, "flag": false)", {}},
        {R"("plain": -1)", {"plain is -1 in " + at + ". It can't be < 0. You should set it to something >= 0 in the Inspector"}},
        {R"("plain": -1234567)",
         {"plain is -1234567 in " + at + ". It can't be < 0. You should set it to something >= 0 in the Inspector"}},
        {R"("precise": -0.25)", {"precise is -0.25 in " + at + ". It can't be < 0. You should set it to something >= 0 in the Inspector"}},
        {R"("zeroOk": -0.5)", {"zeroOk is -0.5 in " + at + ". It can't be < 0. You should set it to something >= 0 in the Inspector"}},
        {R"("negOk": -3)", {}},
        {R"("title": "")", {"title is empty in " + at + ". You should set some text for it in the Inspector"}},
        {R"("note": "")", {}},
        {R"("list": [])", {"list array empty in " + at + ". Make sure you have filled the array in Inspector"}},
        {R"("optional": [])", {}},
        {R"("plain": -2, "title": "", "list": [])",
         {"plain is -2 in " + at + ". It can't be < 0. You should set it to something >= 0 in the Inspector",
          "title is empty in " + at + ". You should set some text for it in the Inspector",
          "list array empty in " + at + ". Make sure you have filled the array in Inspector"}},
    };
    // A new engine for each row, with the log cleared after the restart, so that only the errors
    // of this row's scene are compared.
    for (auto& r : rows) {
        RestartEngine();
        log.Clear();
        StartScene("Main", R"({"objects": [{"name": "Holder", "components": [{"type": "CheckedFields", )" + r.fields + "}]}]}");
        // Comparing the whole list also proves that `hidden` and `notSaved`, both at -1, are left
        // out of the check in every row.
        EXPECT_EQ(log.Lines(LogLevel::Error), r.errors) << r.fields;
    }
}

TEST_F(CheckedBehaviourTest, LinkingRepeatsButTheCheckRunsOnce) {
    // Holder has the CheckedOther its own level requires but no CheckedPart, so linking fails for
    // `part` and `parts` while `loose` points at another object.
    StartScene("Main", R"({"objects": [
      {"name": "Spare", "components": [{"type": "CheckedOther"}]},
      {"name": "Holder", "components": [{"type": "CheckedDerived", "loose": "Spare"}, {"type": "CheckedOther"}]}
    ]})");
    auto* d = engine->FindPath("Holder")->GetComponent<CheckedDerived>();
    const std::string at = Location("CheckedDerived", "Holder");
    // Linking comes first and gives one line each for `part` and `parts`; the value check follows
    // and finds `parts` and `list` empty. The null `part` is not reported a second time by the
    // check.
    Strings first = {"Component CheckedPart is required by " + at + " but the component is missing",
                     "Component CheckedPart is required by " + at + " but the component is missing",
                     "parts array empty in " + at + ". Make sure you have filled the array in Inspector",
                     "list array empty in " + at + ". Make sure you have filled the array in Inspector"};
    EXPECT_EQ(log.Lines(LogLevel::Error), first);
    EXPECT_EQ(d->awakened, 1);
    EXPECT_TRUE(d->IsInitialized());
    EXPECT_FALSE(d->part);
    // Required only by the level above the field's own: left as the file set it.
    EXPECT_EQ(d->loose.Get(), engine->FindPath("Spare")->GetComponent<CheckedOther>());

    SceneObject* holder = engine->FindPath("Holder");
    auto* p1 = holder->AddComponent<CheckedPart>();
    auto* p2 = holder->AddComponent<CheckedPart>();
    // Called by hand on an initialised component: this links again but neither checks the values
    // nor awakes it.
    d->InitCheckedBehaviour();
    EXPECT_EQ(d->part.Get(), p1);
    ASSERT_EQ(d->parts.size(), 2u);
    EXPECT_EQ(d->parts[0].Get(), p1);
    EXPECT_EQ(d->parts[1].Get(), p2);
    EXPECT_EQ(log.Lines(LogLevel::Error), first);  // the empty lists are not reported again

    // A part that goes away leaves the linked field empty at the next linking, with the missing line.
    engine->Destroy(p1);
    engine->Destroy(p2);
    // Lets a frame pass so that the destroyed parts are gone before the next linking looks for
    // siblings.
    Frames(1);
    d->InitCheckedBehaviour();
    EXPECT_FALSE(d->part);
    EXPECT_TRUE(d->parts.empty());
    // Two more lines, from 4 to 6: the missing part for `part` and for `parts`. Although `parts`
    // is empty again, its "array empty" line does not return, because that belongs to the check.
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), first.size() + 2);
    EXPECT_EQ(d->awakened, 1);
}

TEST_F(CheckedBehaviourTest, InitialisationReachesTheTreeAndTheFieldsOnceEach) {
    // Kid is reached by the broadcast and by Top's field; Far (never active) by a field only, and it points back.
    StartScene("Main", R"({"objects": [
      {"name": "Top", "components": [{"type": "CheckedNode", "next": "Top/Kid", "more": ["Far", "Top/Kid", "Far"]}],
       "children": [{"name": "Kid", "components": [{"type": "CheckedNode", "next": "Top"}], "children": [
         {"name": "Asleep", "active": false, "components": [{"type": "CheckedNode"}]}]}]},
      {"name": "Far", "active": false, "components": [{"type": "CheckedNode", "next": "Top", "more": ["Far"]}]}
    ]})");
    auto line = [](const std::string& object) {
        return "list array empty in " + Location("CheckedNode", object) + ". Make sure you have filled the array in Inspector";
    };
    // A node is checked before what it leads to: Top, Kid, then Asleep under Kid although
    // inactive, and Far last through `more`. Far is listed twice and also points to itself and
    // back to Top, yet each node has exactly one line.
    EXPECT_EQ(log.Lines(LogLevel::Error), (Strings{line("Top"), line("Kid"), line("Asleep"), line("Far")}));
    EXPECT_TRUE(engine->FindPath("Far")->GetComponent<CheckedNode>()->IsInitialized());
    // Being initialised and being awake are separate states: an inactive object can be reached and
    // checked long before it awakes.
    EXPECT_FALSE(engine->FindPath("Far")->GetComponent<CheckedNode>()->HasAwoken());
    engine->FindPath("Far")->SetActive(true);
    // Activating Far does not check it again, so the count stays at 4.
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), 4u);
}

TEST_F(CheckedBehaviourTest, ATypeAddedAtRunTimeSkipsTheInitialisationButStillAwakes) {
    StartScene("Main", R"({"objects": [{"name": "Holder"}]})");
    auto* r = engine->FindPath("Holder")->AddComponent<CheckedRuntime>();
    // Holder is active, so awaking happens within AddComponent, with no frame needed.
    EXPECT_TRUE(r->awakened);
    EXPECT_FALSE(r->IsInitialized());
    // `list` is empty, so this silence shows that the check did not run. The skip is announced by
    // a single information line instead.
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
    Strings info = log.Lines(LogLevel::Info);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_NE(info[0].find("CheckedRuntime"), std::string::npos) << info[0];
    EXPECT_NE(info[0].find("skips the initialisation"), std::string::npos) << info[0];

    // The skip concerns only the automatic call: an explicit one still runs the full check and
    // reports the empty list.
    r->InitCheckedBehaviour();
    EXPECT_EQ(log.Lines(LogLevel::Error), (Strings{"list array empty in " + Location("CheckedRuntime", "Holder") +
                                                   ". Make sure you have filled the array in Inspector"}));
}

}  // namespace
