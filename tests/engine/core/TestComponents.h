/*
 * Recorder writes its tag and the event's name, such as "r.Awake", to the one list behind
 * Journal(), so a test can compare the exact order of events across several components.
 */
#pragma once
// Small components that record what happened to them, shared by the core tests.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"

namespace coretest {

std::vector<std::string>& Journal();

class Recorder : public engine::Component {
public:
    std::string tag = "r";
    int updates = 0;
    int count = 0;
    float speed = 1;
    bool flag = false;
    // Handles don't keep their target alive; they read as null once it has been destroyed.
    engine::Handle<engine::GameObject> partner;
    engine::Handle<Recorder> peer;
    std::vector<int> numbers;
    engine::Event<> onPoke;

    void Awake() override { Journal().push_back(tag + ".Awake"); }
    void OnEnable() override { Journal().push_back(tag + ".OnEnable"); }
    void Start() override { Journal().push_back(tag + ".Start"); }
    // Counted and not journaled, so the number of frames a test runs doesn't change the list it
    // compares.
    void Update() override { ++updates; }
    void OnDisable() override { Journal().push_back(tag + ".OnDisable"); }
    void OnDestroy() override { Journal().push_back(tag + ".OnDestroy"); }

    void Poke() { Journal().push_back(tag + ".Poke"); }
    void Add(int n) { count += n; }
    void SetSpeed(float s) { speed = s; }
    void Say(const std::string& s) { Journal().push_back(tag + ".Say:" + s); }
};

}  // namespace coretest
