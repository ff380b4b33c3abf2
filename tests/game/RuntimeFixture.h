#pragma once
// A small world for the level runtime's components: a main camera 10 units behind the
// playfield (100 px a unit on the 1920x1080 screen), the sound bank on the silent recorder,
// and a pointer driven by raw input events at exact pixels, one frame per step, the way the
// platform hands them over.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameFixture.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "game/controller/DirectionController.h"

namespace gametest {

class RuntimeTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Screen::width = 1920;
        engine::Screen::height = 1080;
        Amberlane::Controller::DirectionController::ResetDirections();
        engine::Audio::Open(realAssets + "/audio", true);
        engine::Audio::ClearRecorded();
    }
    void TearDown() override {
        engine::Audio::Close();
        engine::Screen::width = 1920;
        engine::Screen::height = 1080;
        Amberlane::Controller::DirectionController::ResetDirections();
        GameTest::TearDown();
    }

    // The camera and the objects given (a JSON list body, without brackets).
    void LoadWorld(const std::string& objects) {
        const std::string json = R"({ "objects": [
            { "name": "Main Camera", "position": [0, 0, -10],
              "components": [ { "type": "Camera", "orthographicSize": 5.4 } ] })" +
                                 (objects.empty() ? std::string() : ",\n" + objects) + "] }";
        ASSERT_TRUE(engine::World::Instance().LoadSceneFromText("Fixture", json, engine::LoadSceneMode::Single));
        Frames(1);
    }
    engine::GameObject* Find(const std::string& path) const { return engine::World::Instance().Find(path); }
    template <class T> T* Get(const std::string& path) const {
        engine::GameObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    // Whole pixels on screen of a world point, so pixel travel below is exact.
    static engine::Vec2 Pixel(engine::Vec2 world) {
        const engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
        return {std::round(s.x), std::round(s.y)};
    }
    engine::Vec2 PixelOf(const std::string& path) const {
        const engine::Vec3 p = Find(path)->transform().position();
        return Pixel({p.x, p.y});
    }
    static engine::Vec3 WorldAt(engine::Vec2 pixel) {
        return engine::Camera::main()->ScreenToWorldPoint({pixel.x, pixel.y, 10});
    }

    static void Push(engine::InputEvent::Kind kind, engine::Vec2 at, int finger = 0) {
        engine::InputEvent e;
        e.kind = kind;
        e.position = at;
        e.button = finger;
        engine::Input::Push(e);
    }
    // One frame each: the mouse as the first touch.
    void Down(engine::Vec2 at) {
        Push(engine::InputEvent::Kind::MouseMove, at);
        Push(engine::InputEvent::Kind::MouseDown, at);
        Frames(1);
    }
    void MoveTo(engine::Vec2 at) {
        Push(engine::InputEvent::Kind::MouseMove, at);
        Frames(1);
    }
    void Up(engine::Vec2 at) {
        Push(engine::InputEvent::Kind::MouseMove, at);
        Push(engine::InputEvent::Kind::MouseUp, at);
        Frames(1);
    }
    void Tap(engine::Vec2 at) {
        Down(at);
        Up(at);
    }
    // Down, a glide over `steps` frames, and up at the end.
    void Stroke(engine::Vec2 from, engine::Vec2 to, int steps = 4) {
        Down(from);
        for (int i = 1; i <= steps; ++i) MoveTo(engine::Vec2::Lerp(from, to, float(i) / float(steps)));
        Up(to);
    }

    static int Count(engine::AudioCallKind kind, const std::string& id) {
        int n = 0;
        for (const auto& call : engine::Audio::Recorded()) n += call.kind == kind && call.id == id ? 1 : 0;
        return n;
    }
};

}  // namespace gametest
