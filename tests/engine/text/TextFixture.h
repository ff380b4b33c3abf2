#pragma once
// One font library over the real font map, shared by the text tests (faces are big files).
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextRenderer.h"

namespace texttest {

inline engine::FontLibrary& Fonts() {
    static engine::FontLibrary fonts;
    static const bool loaded = fonts.LoadMap(engine::FontLibrary::DefaultMapPath());
    (void)loaded;
    return fonts;
}

// Collects log lines at warning level and above while it lives.
class LogCapture {
public:
    LogCapture() {
        id_ = engine::EngineLog::AddSink([this](const engine::LogEntry& e) {
            if (e.level >= engine::LogLevel::Warning) lines.push_back(e.message);
        });
    }
    ~LogCapture() { engine::EngineLog::RemoveSink(id_); }
    int Count(const std::string& part) const {
        int n = 0;
        for (const auto& line : lines) n += line.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;

private:
    engine::LogSinkId id_ = 0;
};

struct InkBox {
    int minX = -1, minY = -1, maxX = -1, maxY = -1;
    int pixels = 0;
};

// Bounds of the pixels that are mostly opaque.
inline InkBox Ink(SDL_Surface* s) {
    InkBox box;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            if (row[x * 4 + 3] < 128) continue;
            if (box.pixels++ == 0) box = {x, y, x, y, 1};
            box.minX = std::min(box.minX, x);
            box.maxX = std::max(box.maxX, x);
            box.minY = std::min(box.minY, y);
            box.maxY = std::max(box.maxY, y);
        }
    }
    return box;
}

}  // namespace texttest
