/*
 * Serves the scene tests as a probe: hooks and Poke add lines to the journal, and the other
 * operations change fields that a test can read. reflect publishes fields and operations under
 * string names, through which scene files and calls by name reach them. registerTypes has to run
 * before a scene that names the type is loaded.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Routine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/SceneEvent.hpp"
#include "engine/scene/TypeRegistry.hpp"

// A component that writes every hook it receives into one shared journal, as "<label>.<hook>".
class Recorder : public engine::Component {
  public:
    // A static local in an inline function gives all including test files the same vector, without
    // a separate definition.
    static std::vector<std::string>& journal() {
        static std::vector<std::string> j;
        return j;
    }
    static void registerTypes();

    // The default marks lines written before a label was set.
    std::string label = "?";
    int counter = 0;
    float speed = 1.f;
    engine::Handle<engine::SceneObject> friendObject;
    engine::Handle<Recorder> friendRecorder;
    std::vector<int> numbers;
    engine::SceneEvent<> onPoke;
    engine::SceneEvent<float> onValue;
    // Off by default, since a line per frame would upset the tests that compare the whole journal.
    bool recordFrames = false;

    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override {
        if (recordFrames) note("update");
    }
    void fixedUpdate() override {
        if (recordFrames) note("fixed");
    }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

    void Poke() { note("Poke"); }
    void Fire() {
        // Counted before the event goes out, so a callee already sees the new value.
        ++counter;
        onPoke.invoke();
    }
    void Add(int n) { counter += n; }
    void SetSpeed(float s) { speed = s; }
    void Rename(std::string s) { label = std::move(s); }

    // The label is read at the time of the call, so a rename affects later lines only.
    void note(const std::string& what) { journal().push_back(label + "." + what); }

    static void reflect(engine::TypeBuilder<Recorder>& t) {
        // These strings are what scene files and call() must spell; a field name not listed here
        // is refused on load as unknown.
        t.field("label", &Recorder::label)
            .field("counter", &Recorder::counter)
            .field("speed", &Recorder::speed)
            .field("friendObject", &Recorder::friendObject)
            .field("friendRecorder", &Recorder::friendRecorder)
            .field("numbers", &Recorder::numbers)
            .field("onPoke", &Recorder::onPoke)
            .field("onValue", &Recorder::onValue)
            .field("recordFrames", &Recorder::recordFrames)
            .op("Poke", &Recorder::Poke)
            .op("Fire", &Recorder::Fire)
            .op("Add", &Recorder::Add)
            .op("SetSpeed", &Recorder::SetSpeed)
            .op("Rename", &Recorder::Rename);
    }
};

inline void Recorder::registerTypes() {
    engine::TypeRegistry::instance().add<Recorder>("Recorder");
    // The journal outlives each test, so registering doubles as its reset.
    journal().clear();
}
