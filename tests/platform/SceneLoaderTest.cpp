// Scene and template files: values and references as the designer writes them, refused files with the
// place of the fault, nested templates, and loading in the background.
#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneLoader.h"

namespace {

// The gap between 0 and 3 lets the tests tell a stored value from a position in the list: "mood":
// 3 must give Happy, though Happy is only the second name.
enum class Mood { Calm = 0, Happy = 3 };

}  // namespace

// The specialization stands at global scope because it has to be declared in a namespace enclosing
// the primary template, so the anonymous namespace is closed before it and reopened after it. It
// also has to come before the first use of EnumOf<Mood>.
template <>
const EnumInfo& EnumOf<Mood>() {
    // A function-local static is built on the first call and then shared, so the returned
    // reference stays valid whatever the order of static initialisation.
    static EnumInfo info{"Mood", {{"Calm", 0}, {"Happy", 3}}};
    return info;
}

namespace {

// One field for each kind of value the tests write into JSON: plain numbers and text, vectors, a
// colour, an enum, lists, and references to objects and to components.
class LoadProbe : public Component {
    COMPONENT_TYPE(LoadProbe)
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string text;
    Vec3 offset;
    Vec2 size;
    Color tint;
    Mood mood = Mood::Calm;
    std::vector<int> numbers;
    // The two reference kinds resolve differently. A Ref<SceneObject> takes the object at the
    // path, while a Ref<LoadProbe> also needs a component of that type on it, so a path to an
    // existing object can still be refused.
    Ref<SceneObject> target;
    Ref<LoadProbe> partner;
    std::vector<Ref<SceneObject>> targets;
    // Registered below as HiddenFromDesigner, so a scene file that sets it is refused with
    // "runtime state" and not with "unknown field".
    int runtimeCount = 0;
};
// The strings here are the keys a scene file uses. Renaming a member alone changes no file, but
// renaming a string makes existing JSON fail with "unknown field".
DEFINE_TYPE(LoadProbe, TypeBuilder<LoadProbe>("LoadProbe")
                           .Base<Component>()
                           .Field("count", &LoadProbe::count)
                           .Field("speed", &LoadProbe::speed)
                           .Field("flag", &LoadProbe::flag)
                           .Field("text", &LoadProbe::text)
                           .Field("offset", &LoadProbe::offset)
                           .Field("size", &LoadProbe::size)
                           .Field("tint", &LoadProbe::tint)
                           .Field("mood", &LoadProbe::mood)
                           .Field("numbers", &LoadProbe::numbers)
                           .Field("target", &LoadProbe::target)
                           .Field("partner", &LoadProbe::partner)
                           .Field("targets", &LoadProbe::targets)
                           .Field("runtimeCount", &LoadProbe::runtimeCount, HiddenFromDesigner))

// A field may be typed to an abstract component type that a component of a higher folder derives from.
class Answerer : public Component {
    COMPONENT_TYPE(Answerer)
public:
    // Pure virtual, so no Answerer can be constructed. The type is registered all the same, since
    // references are typed to it and the loader has to name it when a file asks for one.
    virtual int Answer() const = 0;
};
DEFINE_TYPE(Answerer, TypeBuilder<Answerer>("Answerer").Base<Component>())

class FortyTwo : public Answerer {
    COMPONENT_TYPE(FortyTwo)
public:
    int Answer() const override { return 42; }
};
// Base<Answerer>() records the derivation in the type data. The loader matches a Ref<Answerer>
// field to a FortyTwo component by way of these registered types.
DEFINE_TYPE(FortyTwo, TypeBuilder<FortyTwo>("FortyTwo").Base<Answerer>())

class AsksAnswerer : public Component {
    COMPONENT_TYPE(AsksAnswerer)
public:
    Ref<Answerer> answerer;
};
DEFINE_TYPE(AsksAnswerer, TypeBuilder<AsksAnswerer>("AsksAnswerer").Base<Component>().Field("answerer", &AsksAnswerer::answerer))

class SceneLoaderTest : public EngineFixture {
protected:
    void SetUp() override {
        // The probe types are registered before the base SetUp runs, so they are known before any
        // scene names them. This is repeated for each test, so Register is called with the same
        // type many times in one process.
        for (const TypeInfo* t : {&LoadProbe::Type(), &Answerer::Type(), &FortyTwo::Type(), &AsksAnswerer::Type()})
            TypeRegistry::Register(*t);
        EngineFixture::SetUp();
    }
    // The message a scene file is refused with, or "" when it loads.
    std::string Refusal(const std::string& text, const std::string& name = "Bad") {
        // Each call overwrites scenes/<name>.json. The text of the last refused file therefore
        // stays on disk, and a later step can load it through the engine.
        auto path = WriteScene(name, text);
        try {
            // Parsing and building are both inside the try, so syntax errors and bad objects or
            // fields come back the same way. The built scene is dropped and the engine's active
            // scene is not involved.
            SceneLoader::BuildScene(*SceneLoader::Parse(path), name);
        } catch (const SceneLoadError& e) {
            // Only SceneLoadError counts as a refusal. Any other exception type leaves this
            // function and fails the test, which is how a parser error that was not converted
            // shows itself.
            return e.what();
        }
        return "";
    }
    // The index counts LoadProbe components only, not all components of the object. A path that
    // finds nothing gives null, so callers assert on the result before they read fields from it.
    LoadProbe* ProbeAt(const std::string& path, int index = 0) {
        SceneObject* o = engine->FindPath(path);
        // The static_cast is sound because the lookup asked for exactly LoadProbe's type, and
        // casting a null result gives null again.
        return o ? static_cast<LoadProbe*>(o->GetComponentOfType(&LoadProbe::Type(), index)) : nullptr;
    }
};

TEST_F(SceneLoaderTest, ASyntaxErrorNamesTheFileLineAndColumn) {
    struct Row {
        const char* text;
        const char* place;
    };
    for (Row r : {Row{"{\"objects\": [\n  {\"name\": \"A\",}\n]}", ":2:16: "}, Row{"{\"objects\": [\n\n  {\"name\": 'A'}]}", ":3:12: "},
                  Row{"{\"objects\": [", ":1:14: "}, Row{"", ":1:1: "}, Row{"{\"objects\": [{\"name\": \"Платье\" x}]}", ":1:32: "}}) {
        // The Cyrillic row shows that columns count characters, not bytes. The name's six letters
        // take 12 bytes in UTF-8, so a byte count would put the x at 38 and not at 32.
        std::string message = Refusal(r.text);
        EXPECT_NE(message.find((dir / "scenes/Bad.json").string() + r.place), std::string::npos) << message;
        EXPECT_NE(message.find("syntax error"), std::string::npos) << message;
    }
    // Data nested beyond reason is refused, not followed down to the end of the stack.
    std::string deep = Refusal(std::string(1000000, '[') + std::string(1000000, ']'), "Deep");
    // Deep and Huge are written under their own names, so Bad.json still holds the last row's text
    // for the engine check at the end. The message is cut to 200 characters to keep a failure
    // readable.
    EXPECT_NE(deep.find("Deep.json: values are nested deeper than"), std::string::npos) << deep.substr(0, 200);
    // Well-formed, but no double holds it: refused like bad syntax (it used to escape as another exception and abort).
    std::string huge = Refusal("{\"objects\": [], \"n\": 4.4e0399}", "Huge");
    EXPECT_NE(huge.find("Huge.json: number overflow"), std::string::npos) << huge;

    // A first scene that is refused ends the run with the reason, not with a crash.
    EXPECT_FALSE(engine->LoadFirstScene((dir / "scenes/Bad.json").string()));
    // Here the error is not thrown to the caller: the engine turns it into a false result, a quit
    // request, exit code 1 and a stored message.
    EXPECT_TRUE(engine->QuitRequested());
    EXPECT_EQ(engine->ExitCode(), 1);
    EXPECT_NE(engine->FatalMessage().find("Bad.json:1:32: syntax error"), std::string::npos);  // the last row's file
}

TEST_F(SceneLoaderTest, ABadObjectOrFieldIsNamedWithItsFileObjectAndField) {
    struct Row {
        std::string holder;  // the JSON of the object "Root/Holder"
        std::vector<std::string> expected;
    };
    // Wraps a fragment of fields in a complete holder with one LoadProbe, so a row shows only the
    // part that is wrong. Rows about the object itself or its component's type spell out the whole
    // JSON.
    auto comp = [](const std::string& fields) { return R"({"name": "Holder", "components": [{"type": "LoadProbe", )" + fields + "}]}"; };
    // Several rows sit next to a value that would pass a laxer check. 3000000000 is a whole number
    // but exceeds the int maximum of 2147483647. "#1z2233" has a good digit before the bad one, so
    // a hex parse that stops at the first bad digit would accept it. "partner": "Root" names an
    // object that exists but carries no LoadProbe.
    std::vector<Row> rows = {
        {R"({"name": "Holder", "components": [{"type": "Nope"}]})", {"object 'Root/Holder', component 0", "unknown component type 'Nope'"}},
        {R"({"name": "Holder", "components": [{"count": 1}]})", {"object 'Root/Holder', component 0", "needs a \"type\""}},
        {R"({"name": "Holder", "colour": 1})", {"object 'Root/Holder'", "unknown key \"colour\""}},
        {R"({"name": "Holder", "template": "Missing"})", {"object 'Root/Holder'", "no template named 'Missing'"}},
        {comp(R"("nope": 1)"), {"object 'Root/Holder', LoadProbe", "unknown field 'nope'"}},
        {comp(R"("count": "three")"), {"object 'Root/Holder', LoadProbe, field 'count'", "expected a number, found a string"}},
        {comp(R"("count": 1.5)"), {"field 'count'", "whole number"}},
        {comp(R"("count": 3000000000)"), {"field 'count'", "out of range"}},
        {comp(R"("mood": "Angry")"), {"field 'mood'", "'Angry' is not a value of Mood"}},
        {comp(R"("mood": 99999999999)"), {"field 'mood'", "not a value of Mood"}},
        {comp(R"("tint": "#12zz45")"), {"field 'tint'", "bad colour"}},
        {comp(R"("tint": "#1z2233")"), {"field 'tint'", "bad colour"}},
        {comp(R"("offset": [1])"), {"field 'offset'", "array of 2 to 3 numbers"}},
        {comp(R"("numbers": [1, "x"])"), {"field 'numbers'", "element 1"}},
        {comp(R"("target": "Root/Missing")"), {"field 'target'", "no object at 'Root/Missing'"}},
        {comp(R"("target": 5)"), {"field 'target'", "path string"}},
        {comp(R"("targets": ["./Nope"])"), {"field 'targets'", "element 0", "no object at './Nope'"}},
        {comp(R"("partner": "Root")"), {"field 'partner'", "has no LoadProbe component"}},
        {comp(R"("partner": {"path": "Root/Holder", "index": 1.5})"), {"field 'partner'", "index"}},
        {comp(R"("partner": {"path": "Root/Holder", "index": -1})"), {"field 'partner'", "index"}},
        {comp(R"("target": "template:../../etc/passwd")"), {"field 'target'", "template"}},
        {comp(R"("runtimeCount": 2)"), {"field 'runtimeCount'", "runtime state"}},
    };
    for (auto& r : rows) {
        // The holder is nested under Root so that the message has to give a full path,
        // "Root/Holder", and not just the object's own name.
        std::string message = Refusal(R"({"objects": [{"name": "Root", "children": [)" + r.holder + "]}]}");
        // rfind with position 0 can match only at the start, so this tests a prefix. The path is
        // followed directly by ": ", because errors found while building carry no line and column,
        // unlike syntax errors.
        EXPECT_EQ(message.rfind((dir / "scenes/Bad.json").string() + ": ", 0), 0u) << r.holder << "\n" << message;
        // The parts are looked for separately, so the wording between them may change, but a row
        // passes only when its message holds every one of them.
        for (auto& part : r.expected) EXPECT_NE(message.find(part), std::string::npos) << r.holder << "\n" << message;
    }
}

TEST_F(SceneLoaderTest, ValuesAndReferencesLoadAsWritten) {
    // Templates are written before StartScene because the scene's references to them are resolved
    // as it loads.
    WriteTemplate("Pet", R"({"name": "Pet", "children": [{"name": "Tail"}]})");
    WriteTemplate("items/Hat", R"({"name": "Hat", "children": [{"name": "Brim"}]})");
    // Paths come in several forms here: "." is the object holding the component, "./" starts from
    // it, a plain path starts at the scene's top level, "//" searches by name at any depth, and
    // "template:" leads into a template.
    StartScene("Main", R"({"objects": [
      {"name": "Root", "components": [{"type": "LoadProbe", "count": -3, "speed": 1.5, "flag": true, "text": "hi",
          "offset": [1, 2], "size": [3, 4], "tint": "#ff000080", "mood": "Happy", "numbers": [4, 5],
          "target": ".", "partner": "./Kid",
          "targets": ["./Kid", "./Kid/Grand", "//Far", "Other", "template:Pet", "template:Pet/Tail", "template:items/Hat/Brim", null]}],
       "children": [{"name": "Kid", "components": [{"type": "LoadProbe", "partner": {"path": "Root", "index": 0}},
                                                    {"type": "LoadProbe", "mood": 3, "tint": [0, 0.5, 1]}],
                     "children": [{"name": "Grand"}]}]},
      {"name": "Other", "active": false, "children": [{"name": "Deeper", "children": [{"name": "Far"}]}]},
      {"name": "UI", "rect": {"pos": [5, 6], "size": [70, 80]}}
    ]})");
    LoadProbe* p = ProbeAt("Root");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, -3);
    EXPECT_FLOAT_EQ(p->speed, 1.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->text, "hi");
    // Two numbers are enough for a Vec3, and the missing z becomes 0.
    EXPECT_EQ(p->offset, (Vec3{1, 2, 0}));
    EXPECT_EQ(p->size, (Vec2{3, 4}));
    EXPECT_FLOAT_EQ(p->tint.r, 1);
    EXPECT_FLOAT_EQ(p->tint.g, 0);
    // The last pair of the eight-digit colour is alpha: 0x80 is 128, so 128/255, about 0.502. The
    // comparison allows a small tolerance for rounding in that division.
    EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(p->mood, Mood::Happy);
    EXPECT_EQ(p->numbers, (std::vector<int>{4, 5}));
    EXPECT_EQ(p->target.Get(), engine->FindPath("Root"));
    // Kid carries two probes, and a path without an index binds the first.
    EXPECT_EQ(p->partner.Get(), ProbeAt("Root/Kid"));
    SceneObject* pet = engine->GetTemplates().Get("Pet");
    // The list follows the order of "targets" in the file. Far is found although its ancestor
    // Other is inactive. The template entries must be the very objects the template store holds,
    // not copies. In "template:items/Hat/Brim" the template's name itself contains a slash, so the
    // split into template and child can't simply be made at the first one.
    std::vector<SceneObject*> expected = {engine->FindPath("Root/Kid"),
                                          engine->FindPath("Root/Kid/Grand"),
                                          engine->FindPath("Other/Deeper/Far"),
                                          engine->FindPath("Other"),
                                          pet,
                                          pet->FindChild("Tail"),
                                          engine->GetTemplates().Get("items/Hat")->FindChild("Brim"),
                                          nullptr};
    // An assertion and not an expectation, because the loop below indexes targets by the expected
    // size and would read past the end of a shorter list.
    ASSERT_EQ(p->targets.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(p->targets[i].Get(), expected[i]) << "targets[" << i << "]";
    // The object form, with path and index, resolves to the same component that the test fetched
    // from Root.
    EXPECT_EQ(ProbeAt("Root/Kid")->partner.Get(), p);
    // This probe gave its mood as the number 3, not as a name, and both spellings end in the same
    // value.
    EXPECT_EQ(ProbeAt("Root/Kid", 1)->mood, Mood::Happy);
    // A colour written as three numbers gets full opacity.
    EXPECT_FLOAT_EQ(ProbeAt("Root/Kid", 1)->tint.a, 1);

    // A rectangle's short names, and a rectangle under a rectangle unless told otherwise.
    RectTransform* ui = engine->FindPath("UI")->GetRectTransform();
    ASSERT_NE(ui, nullptr);
    // "pos" in the file is stored as anchoredPosition and "size" as sizeDelta.
    EXPECT_EQ(ui->anchoredPosition, (Vec2{5, 6}));
    EXPECT_EQ(ui->sizeDelta, (Vec2{70, 80}));
}

TEST_F(SceneLoaderTest, AFieldOfAnAbstractTypeBindsWhatDerivesFromItAndTheTypeItselfIsNeverMade) {
    // Asker stands before Sage in the file, so its reference can be bound only once later objects
    // exist. Sage carries a LoadProbe first, so the loader has to pick by type and can't take the
    // first component.
    StartScene("Main", R"({"objects": [{"name": "Asker", "components": [{"type": "AsksAnswerer", "answerer": "Sage"}]},
                                       {"name": "Sage", "components": [{"type": "LoadProbe"}, {"type": "FortyTwo"}]}]})");
    SceneObject* asker = engine->FindPath("Asker");
    ASSERT_NE(asker, nullptr);
    Answerer* bound = asker->GetComponent<AsksAnswerer>()->answerer.Get();
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound, engine->FindPath("Sage")->GetComponent<FortyTwo>());
    EXPECT_EQ(bound->Answer(), 42);

    // An unfinished piece of JSON: it stops inside the components array, and each use below
    // appends its components and the closing brackets.
    const std::string wrap = R"({"objects": [{"name": "Root", "children": [{"name": "Holder", "components": [)";
    // "." leads to an object that exists and has two components, neither of them an Answerer. The
    // refusal therefore has to come from the type check and not from the path.
    std::string unrelated = Refusal(wrap + R"({"type": "LoadProbe"}, {"type": "AsksAnswerer", "answerer": "."}]}]}]})");
    EXPECT_NE(unrelated.find("field 'answerer'"), std::string::npos) << unrelated;
    EXPECT_NE(unrelated.find("has no Answerer component"), std::string::npos) << unrelated;
    std::string abstract = Refusal(wrap + R"({"type": "Answerer"}]}]}]})");
    EXPECT_NE(abstract.find("component type 'Answerer' can't be created"), std::string::npos) << abstract;
}

TEST_F(SceneLoaderTest, TemplatesNestAndTheirInnerReferencesPointAtEachCopy) {
    // "./Icon" is relative, so each copy of Item must end up pointing at its own Icon and not at
    // the template's.
    WriteTemplate("Item", R"({"name": "Item", "components": [{"type": "LoadProbe", "target": "./Icon", "count": 1}],
                              "children": [{"name": "Icon"}]})");
    // "Group/First" starts with the template's own root name. It must keep its meaning in a copy
    // that the scene renames to Shelf.
    WriteTemplate("Group",
                  R"({"name": "Group", "components": [{"type": "LoadProbe", "partner": "Group/First", "targets": ["./Second/Icon"]}],
                               "children": [{"template": "Item", "name": "First"},
                                            {"template": "Item", "name": "Second", "transform": {"position": [5, 0, 0]},
                                             "components": [{"type": "LoadProbe", "count": 2}]}]})");
    // In contrast, the component added by the scene uses the scene's name for the copy,
    // "Shelf/First/Icon". It comes after the template's own probe, so ProbeAt finds it at index 1.
    StartScene("Main", R"({"objects": [{"template": "Group", "name": "Shelf", "tag": "shelf",
                                        "components": [{"type": "LoadProbe", "target": "Shelf/First/Icon"}]},
                                       {"template": "Group"}]})");
    SceneObject* shelf = engine->FindPath("Shelf");
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(shelf->tag, "shelf");
    EXPECT_NE(engine->FindPath("Group"), nullptr);  // unnamed: the template's own name
    ASSERT_EQ(shelf->ChildCount(), 2u);
    EXPECT_EQ(shelf->Child(0)->name, "First");
    EXPECT_EQ(shelf->Child(1)->GetTransform().localPosition, (Vec3{5, 0, 0}));
    // Components given where a template is used are added to those it brings and don't replace
    // them: one from Item and one from Group's entry make two.
    EXPECT_EQ(shelf->Child(1)->GetComponentsOfType(&LoadProbe::Type()).size(), 2u);

    EXPECT_EQ(ProbeAt("Shelf")->partner.Get(), ProbeAt("Shelf/First"));
    EXPECT_EQ(ProbeAt("Shelf")->targets[0].Get(), engine->FindPath("Shelf/Second/Icon"));
    EXPECT_EQ(ProbeAt("Shelf", 1)->target.Get(), engine->FindPath("Shelf/First/Icon"));
    EXPECT_EQ(ProbeAt("Shelf/First")->target.Get(), engine->FindPath("Shelf/First/Icon"));
    EXPECT_EQ(ProbeAt("Shelf/Second")->target.Get(), engine->FindPath("Shelf/Second/Icon"));
    // The second copy must refer to its own parts. If references were shared between copies, this
    // one could point into Shelf.
    EXPECT_EQ(ProbeAt("Group/First")->target.Get(), engine->FindPath("Group/First/Icon"));
    EXPECT_EQ(ProbeAt("Shelf/Second", 1)->count, 2);

    // The templates themselves are not in the scene and never woke.
    SceneObject* item = engine->GetTemplates().Get("Item");
    // A template is a complete object tree that belongs to no scene. Its components exist and can
    // be referred to, but have not awoken, while the same component in a placed copy has.
    EXPECT_EQ(item->GetScene(), nullptr);
    EXPECT_FALSE(item->GetComponent<LoadProbe>()->HasAwoken());
    EXPECT_TRUE(ProbeAt("Shelf/First")->HasAwoken());
}

TEST_F(SceneLoaderTest, ATemplateThatContainsItselfIsRefused) {
    WriteTemplate("Loop", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
    WriteTemplate("PingA", R"({"name": "A", "children": [{"template": "PingB"}]})");
    WriteTemplate("PingB", R"({"name": "B", "children": [{"template": "PingA"}]})");
    WriteTemplate("Mirror", R"({"name": "Mirror", "components": [{"type": "LoadProbe", "target": "template:Mirror"}]})");
    // The cases cover a direct cycle, a cycle through a second template, and one closed by a
    // reference field instead of a child. Loop is tried again at the end because an earlier
    // refusal must not leave behind anything that changes the answer.
    for (const char* name : {"Loop", "PingA", "Mirror", "Loop"}) {
        std::string message = Refusal(std::string(R"({"objects": [{"template": ")") + name + R"("}]})");
        EXPECT_NE(message.find("contains itself"), std::string::npos) << name << ": " << message;
    }
}

TEST_F(SceneLoaderTest, ABackgroundLoadWaitsForActivationAndReachesOne) {
    StartScene("Old", R"({"objects": [{"name": "Stay"}]})");
    WriteScene("Next", R"({"objects": [{"name": "Arrived", "components": [{"type": "LoadProbe"}]}]})");
    auto op = engine->LoadSceneAsync("Next");
    // Has to be set before the next frame runs, or the scene could become active as soon as it is
    // loaded.
    op->allowSceneActivation = false;
    // The loading thread needs real time, not frames, so each round also sleeps for a millisecond.
    // The limit of 2000 rounds makes a stuck load fail the checks below instead of hanging the
    // run.
    for (int i = 0; i < 2000 && op->progress < 0.9f; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Further frames show that the load is being held: with activation withheld, progress rests at
    // 0.9 and the old scene stays active.
    Frames(5);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(engine->ActiveScene()->Name(), "Old");

    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(engine->ActiveScene()->Name(), "Next");
    ASSERT_NE(ProbeAt("Arrived"), nullptr);
    EXPECT_TRUE(ProbeAt("Arrived")->HasStarted());  // started in the frame it arrived
    EXPECT_EQ(engine->Find("Stay"), nullptr);
}

// The loading thread is slowed down so that it is still busy when the frame that may activate the scene runs.
TEST_F(SceneLoaderTest, AFixedStepRunActivatesOnTheAllowedFrameAndAWindowRunNeverWaits) {
    for (bool fixedStep : {true, false}) {
        SCOPED_TRACE(fixedStep ? "fixed step" : "window");
        // The configuration is changed before RestartEngine so that the new engine starts with it.
        config.fixedStep = fixedStep;
        RestartEngine();
        StartScene("Old", R"({"objects": [{"name": "Stay"}]})");
        WriteScene("Next", R"({"objects": [{"name": "Arrived", "components": [{"type": "LoadProbe"}]}]})");
        // 150 milliseconds is far longer than one frame, so the single frame below separates a run
        // that waits for the thread from one that carries on.
        engine->loadingThreadHook = [](const std::string&) { std::this_thread::sleep_for(std::chrono::milliseconds(150)); };
        auto op = engine->LoadSceneAsync("Next");
        Frames(1);
        // With a fixed step, the frame waits for the loading thread, so the switch falls on the
        // same frame however fast the machine is. A window run keeps the old scene and goes on
        // drawing.
        EXPECT_EQ(engine->ActiveScene()->Name(), fixedStep ? "Next" : "Old");
        EXPECT_EQ(op->IsDone(), fixedStep);
        // Only a window run veils the switch; headless pictures show the scenes themselves.
        EXPECT_EQ(engine->FadeCover() > 0, !fixedStep);
        for (int i = 0; i < 2000 && !op->IsDone(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(engine->ActiveScene()->Name(), "Next");
        ASSERT_NE(ProbeAt("Arrived"), nullptr);
        Frames(12);  // the veil opens in a fraction of a second
        EXPECT_EQ(engine->FadeCover(), 0.0f);
        EXPECT_FALSE(engine->SceneLoadPending());
    }
}

TEST_F(SceneLoaderTest, ALoadByNameCancelsAPendingBackgroundLoad) {
    for (bool held : {true, false}) {
        SCOPED_TRACE(held ? "activation held" : "activation allowed");
        RestartEngine();
        StartScene("Old", R"({"objects": []})");
        WriteScene("Slow", R"({"objects": [{"name": "FromSlow"}]})");
        WriteScene("Chosen", R"({"objects": [{"name": "FromChosen"}]})");
        // Only Slow is delayed. The hook gets the scene's name, so Chosen loads at full speed and
        // can arrive in the very next frame.
        engine->loadingThreadHook = [](const std::string& scene) {
            if (scene == "Slow") std::this_thread::sleep_for(std::chrono::milliseconds(100));
        };
        auto slow = engine->LoadSceneAsync("Slow");
        // Covers both states a pending load can be in when it is overtaken: still held, or already
        // free to activate.
        slow->allowSceneActivation = !held;
        engine->LoadScene("Chosen");
        Frames(1);
        EXPECT_EQ(engine->ActiveScene()->Name(), "Chosen");
        // Long after the slow load's thread is done, and with its activation allowed, the choice stands.
        slow->allowSceneActivation = true;
        // Twice the 100 milliseconds the hook sleeps, so the slow thread has had time to finish.
        // The frames after it would be the moment for a stale result to take over.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        Frames(3);
        EXPECT_EQ(engine->ActiveScene()->Name(), "Chosen");
        // Cancelled and done are separate states. Code that waits for IsDone alone would wait
        // forever on a load that was overtaken.
        EXPECT_TRUE(slow->IsCancelled());
        EXPECT_FALSE(slow->IsDone());
        EXPECT_FALSE(engine->SceneLoadPending());
    }
}

// Templates are read and their pictures decoded on the loading thread; the scene built from them is the one a
// direct load builds, and a template that contains itself is still refused with its reason.
TEST_F(SceneLoaderTest, TemplatesParsedAheadBuildTheSameSceneAndCyclesAreStillRefused) {
    // Box names Kit/Lid only inside a reference field, not as a nested template, so looking for
    // "template" keys alone would miss it.
    WriteTemplate("Kit/Box", R"({"name": "Box", "components": [{"type": "LoadProbe", "count": 4, "target": "template:Kit/Lid/Knob"}]})");
    WriteTemplate("Kit/Lid", R"({"name": "Lid", "children": [{"name": "Knob", "components": [{"type": "LoadProbe", "text": "knob"}]}]})");
    WriteTemplate("Loop", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
    WriteScene("Boxes", R"({"objects": [{"template": "Kit/Box", "name": "Box1"}]})");
    WriteScene("Looping", R"({"objects": [{"template": "Loop"}]})");
    StartScene("Old", R"({"objects": []})");
    engine->LoadScene("Boxes");
    Frames(1);
    ASSERT_NE(ProbeAt("Box1"), nullptr);
    EXPECT_EQ(ProbeAt("Box1")->count, 4);
    ASSERT_NE(ProbeAt("Box1")->target.Get(), nullptr);
    EXPECT_EQ(ProbeAt("Box1")->target->name, "Knob");

    engine->LoadScene("Looping");
    Frames(1);
    EXPECT_TRUE(engine->QuitRequested());
    EXPECT_NE(engine->FatalMessage().find("contains itself"), std::string::npos) << engine->FatalMessage();
}

// A designer name longer than the file system takes made the look-ahead on the loading thread throw, which
// nothing caught: the game aborted. It is a refused file with its place, in the background and at once.
TEST_F(SceneLoaderTest, ATemplateNameTooLongForAFileIsARefusalWithItsPlaceNeverAnAbort) {
    // Common file systems allow 255 bytes for one name, so looking up a file with 300 letters
    // gives an error, not just "not found".
    const std::string longName(300, 'n');
    const std::string memberFile = WriteScene("LongMember", R"({"objects": [{"name": "A", "template": ")" + longName + R"("}]})");
    const std::string fieldFile =
        WriteScene("LongField",
                   R"({"objects": [{"name": "A", "components": [{"type": "LoadProbe", "target": "template:)" + longName + R"(/Knob"}]}]})");
    for (const char* scene : {"LongMember", "LongField"}) {
        // Parsing succeeds because the JSON itself is well-formed. The name matters only when
        // something tries to find the template's file.
        auto parsed = SceneLoader::Parse(std::string(scene) == "LongMember" ? memberFile : fieldFile);
        std::map<std::string, std::shared_ptr<ParsedFile>> ahead;
        // The look-ahead passes over a name it can't look up and leaves the map empty. The refusal
        // comes later, while building, where the object's name is known and can go into the
        // message.
        EXPECT_NO_THROW(SceneLoader::ParseTemplatesAhead(*parsed, (dir / "templates").string(), {}, ahead)) << scene;
        EXPECT_TRUE(ahead.empty());
        for (bool async : {false, true}) {
            RestartEngine();
            StartScene("Old", R"({"objects": []})");
            if (async) engine->LoadSceneAsync(scene);
            else engine->LoadScene(scene);
            for (int i = 0; i < 2000 && !engine->QuitRequested(); ++i) {
                Frames(1);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            EXPECT_EQ(engine->ExitCode(), 1) << scene;
            const std::string& m = engine->FatalMessage();
            EXPECT_NE(m.find(std::string(scene) + ".json: object 'A'"), std::string::npos) << m;
            EXPECT_NE(m.find("can't be looked up"), std::string::npos) << m;
        }
    }
}

// Designer numbers without a bound once made a preloader take minutes and gigabytes (a fill 2^32 wide) and a
// podium of thousands of children as long: sizes, scales and counts are held to limits, each with a line naming the
// file, the object and the field; a file that builds an absurd number of objects is refused.
TEST_F(SceneLoaderTest, OutsizedDesignerNumbersAndCountsAreHeldToLimitsNamingFileAndField) {
    // 1500 is over the limit of 1000 children. The comma goes before every entry but the first,
    // since a trailing one would be a syntax error.
    std::string children;
    for (int i = 0; i < 1500; ++i) children += std::string(i ? "," : "") + R"({"name": "C)" + std::to_string(i) + R"("})";
    StartScene("Huge", R"({"objects": [
      {"name": "Fill", "rect": {"size": [4294967296, 20]}, "components": [{"type": "LoadProbe", "speed": -3e9}]},
      {"name": "Big", "transform": {"scale": [1e9, 1, 1]}},
      {"name": "Many", "children": [)" +
                           children + R"(]}]})");
    RectTransform* fill = engine->FindPath("Fill")->GetRectTransform();
    ASSERT_NE(fill, nullptr);
    // 2^32 is pulled back to the limit of 4096 while the 20 beside it stays, so each number is
    // limited by itself and the scene still loads.
    EXPECT_EQ(fill->sizeDelta.x, 4096.0f);
    EXPECT_EQ(fill->sizeDelta.y, 20.0f);
    EXPECT_EQ(ProbeAt("Fill")->speed, -3e9f) << "a number that is no size or scale is the component's to judge";
    EXPECT_EQ(engine->FindPath("Big")->GetTransform().localScale.x, 100.0f);
    // Children over the limit are left out and reported, and the first 1000 are kept, so this too
    // is a logged error and not a refusal.
    EXPECT_EQ(engine->FindPath("Many")->ChildCount(), 1000u);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Huge.json: object 'Fill', RectTransform, field 'size': 4294967296 is outside -4096..4096"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Huge.json: object 'Big', Transform, field 'scale': 1000000000 is outside -100..100"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Huge.json: object 'Many', field 'children': 1500 children, more than 1000"));

    // Copies of a template of 1000 objects, 30 times over.
    std::string kids;
    // 999 children and the root make 1000 objects per copy, and stay within the limit on children
    // so that only the limit on the whole file is tested.
    for (int i = 0; i < 999; ++i) kids += std::string(i ? "," : "") + R"({"name": "K)" + std::to_string(i) + R"("})";
    WriteTemplate("Crowd", R"({"name": "Crowd", "children": [)" + kids + "]}");
    std::string copies;
    for (int i = 0; i < 30; ++i) copies += std::string(i ? "," : "") + R"({"template": "Crowd", "name": "P)" + std::to_string(i) + R"("})";
    // The copies P0 to P19 make exactly 20000 objects, which is still allowed. P20 is the first to
    // go over, so the message must name it.
    EXPECT_NE(
        Refusal(R"({"objects": [)" + copies + "]}", "Crowds").find("Crowds.json: object 'P20': the file builds more than 20000 objects"),
        std::string::npos);
}

TEST_F(SceneLoaderTest, ASceneThatCantBeLoadedEndsTheRunWithItsReason) {
    struct Row {
        const char* name;
        const char* expected;
    };
    WriteScene("Broken", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    // The rows fail at different stages: the file can't be read, the file parses but can't be
    // built, and the name itself is refused. The last one leads to an existing file, so the reason
    // must be the form of the name.
    for (Row r : {Row{"Missing", "Missing.json: can't read the file"}, Row{"Broken", "unknown component type 'Nope'"},
                  Row{"../scenes/Broken", "scene name"}}) {
        for (bool async : {false, true}) {
            RestartEngine();
            StartScene("Old", R"({"objects": []})");
            if (async) engine->LoadSceneAsync(r.name);
            else engine->LoadScene(r.name);
            // A background failure surfaces only after its thread has run, so frames go on until
            // the engine asks to quit.
            for (int i = 0; i < 2000 && !engine->QuitRequested(); ++i) {
                Frames(1);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            EXPECT_TRUE(engine->QuitRequested()) << r.name;
            EXPECT_EQ(engine->ExitCode(), 1);
            EXPECT_NE(engine->FatalMessage().find(r.expected), std::string::npos) << engine->FatalMessage();
        }
    }
}

}  // namespace

// A window's first scene: nothing of it is drawn before the first frame, whose loading thread starts only once
// that frame is drawn, and it arrives under a veil that then opens.
TEST_F(SceneLoaderTest, AWindowsFirstSceneLoadsAfterTheFirstFrameUnderAVeil) {
    config.fixedStep = false;
    RestartEngine();
    // Atomic because the hook increments it on the loading thread while the test reads it here.
    // The hook holds it by reference, so it must outlive that thread.
    std::atomic<int> loads{0};
    engine->loadingThreadHook = [&](const std::string&) { ++loads; };
    auto file = WriteScene("First", R"({"objects": [{"name": "Arrived", "components": [{"type": "LoadProbe"}]}]})");
    ASSERT_TRUE(engine->LoadFirstSceneInBackground(file));
    // These frames advance the engine without drawing. Nothing may load yet, and the cover must be
    // complete while there is no scene to show.
    Frames(3);
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(engine->ActiveScene(), nullptr);
    EXPECT_EQ(engine->FadeCover(), 1.0f);
    EXPECT_TRUE(engine->SceneLoadPending());
    // This draw is what allows the loading thread to start, so the load count can rise only from
    // here on.
    engine->Render();
    for (int i = 0; i < 2000 && !engine->ActiveScene(); ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(engine->ActiveScene(), nullptr);
    EXPECT_EQ(engine->ActiveScene()->Name(), "First");
    EXPECT_EQ(loads, 1);
    ASSERT_NE(ProbeAt("Arrived"), nullptr);
    Frames(12);
    EXPECT_EQ(engine->FadeCover(), 0.0f);
    EXPECT_FALSE(engine->SceneLoadPending());

    RestartEngine();
    // A syntax error is reported by the call itself: it returns false with the message already
    // set, before any frame has run.
    EXPECT_FALSE(engine->LoadFirstSceneInBackground(WriteScene("Broken", R"({"objects": [)")));
    EXPECT_NE(engine->FatalMessage().find("Broken.json"), std::string::npos) << engine->FatalMessage();
}

TEST_F(SceneLoaderTest, TheFirstFrameTakesTheColourOfTheScenesFirstCamera) {
    // Differs from every colour in the cases, so a result equal to it can only mean that no usable
    // camera colour was found.
    const Color fallback{0.1f, 0.2f, 0.3f, 1};
    struct Case {
        const char* scene;
        Color expected;
    } cases[] = {
        {R"({"objects": [{"name": "A", "children": [{"name": "Cam", "components": [{"type": "Camera", "backgroundColor": "#ff0000"}]}]},
                         {"name": "B", "components": [{"type": "Camera", "backgroundColor": "#00ff00"}]}]})",
         {1, 0, 0, 1}},
        {R"({"objects": [{"name": "Cam", "components": [{"type": "Camera"}]}, {"name": "B", "components": [{"type": "Camera", "backgroundColor": [0, 0, 1]}]}]})",
         {0, 0, 1, 1}},
        {R"({"objects": [{"name": "Cam", "components": [{"type": "Camera", "backgroundColor": "#zz0000"}]}]})", fallback},
        {R"({"objects": [{"name": "NoCamera"}]})", fallback},
        {R"({"objects": 3})", fallback},
    };
    // The first case expects red because children are searched before the next top-level object.
    // In the second, a camera without a colour is passed over and the next one gives blue. A bad
    // colour, no camera, or "objects" that is no array all give the fallback and no exception.
    for (auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // The parsed file is put together by hand: "test.json" is only a label, and the colour is
        // read from the JSON without building a scene.
        ParsedFile file{"test.json", SceneLoader::ParseText(c.scene, "test.json"), {}, {}, {}, {}};
        Color got = SceneLoader::FirstCameraColour(file, fallback);
        EXPECT_EQ(got, c.expected);
    }
}

// Asset paths come from designer data: only a path inside the data folder is taken.
TEST(AssetPathTest, OnlyAPathInsideTheDataFolderIsTaken) {
    // The check goes by path segments. A segment that is exactly ".." is refused even in "a/..",
    // which would not leave the folder, while "..b" and "..." are ordinary names. An empty path, a
    // leading slash and a backslash at any position are refused too.
    const std::pair<const char*, bool> cases[] = {
        {"art/ui/button.svg", true},
        {"a//b.svg", true},
        {"./a.svg", true},
        {"a/..b/c.svg", true},
        {"...", true},
        {"", false},
        {"/etc/hosts", false},
        {"\\a.svg", false},
        {"art\\a.svg", false},
        {"..", false},
        {"../a.svg", false},
        {"a/../b.svg", false},
        {"a/..", false},
        {"a/../../b", false},
    };
    for (auto& [path, safe] : cases) EXPECT_EQ(Resources::IsSafeRelativePath(path), safe) << path;
}
