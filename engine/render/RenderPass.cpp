#include "engine/render/RenderPass.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/App.h"
#include "engine/base/Service.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/System.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/TrackedTexture.h"

namespace engine {

namespace {

struct Entry {
    RenderOrder order;
    uint64_t serial;
    Renderable* item;
};

struct Overlay {
    int id;
    int order;
    OverlayPass pass;
};

struct PassState {
    std::vector<Renderable*> items;
    std::vector<Entry> frame;  // this frame's sorted list; reused
    std::vector<Camera*> cameras;
    std::vector<Overlay> overlays;
    uint64_t nextSerial = 0;
    int nextOverlay = 0;
};

PassState& P() {
    static PassState state;
    return state;
}

bool Before(const Entry& a, const Entry& b) {
    if (a.order.sortingLayer != b.order.sortingLayer) return a.order.sortingLayer < b.order.sortingLayer;
    if (a.order.sortingOrder != b.order.sortingOrder) return a.order.sortingOrder < b.order.sortingOrder;
    if (a.order.group != b.order.group) return a.order.group < b.order.group;
    if (a.order.z != b.order.z) return a.order.z > b.order.z;
    return a.serial < b.serial;
}

void Clear(SDL_Renderer* r, Color c) {
    SDL_SetRenderDrawColor(r, c.R8(), c.G8(), c.B8(), c.A8());
    SDL_RenderClear(r);
}

class FrameRenderer : public EngineSystem, public EngineService {
public:
    void OnRender() override {
        Platform* p = App::platform();
        if (p && p->renderer()) DrawFrame(p->renderer());
    }
    // The app stops services before it shuts the platform down: the renderer is alive here.
    void Stop() override {
        Platform* p = App::platform();
        if (p && p->renderer()) ReleaseRenderer(p->renderer());
    }
};
FrameRenderer& Renderer() {
    static FrameRenderer renderer;
    return renderer;
}

}  // namespace

EngineSystem& RenderSystem() { return Renderer(); }
EngineService& RenderService() { return Renderer(); }

Vec2 RenderContext::WorldToPixels(Vec3 world) const {
    return {(world.x - cameraPosition.x) * pixelsPerUnit + float(width) * 0.5f,
            float(height) - ((world.y - cameraPosition.y) * pixelsPerUnit + float(height) * 0.5f)};
}

RenderContext RenderContext::For(SDL_Renderer* renderer, const Camera* camera, int width, int height) {
    RenderContext ctx;
    ctx.renderer = renderer;
    ctx.camera = camera;
    ctx.width = width;
    ctx.height = height;
    const float size = camera ? camera->orthographicSize : 5.4f;
    ctx.pixelsPerUnit = size > 0 ? float(height) / (2.f * size) : 1.f;
    if (camera) ctx.cameraPosition = camera->transform().position().xy();
    return ctx;
}

bool DrawQuad(const RenderContext& ctx, SDL_Texture* texture, const SpriteQuad& q) {
    if (!texture || !ctx.renderer || q.tint.a <= 0) return false;
    const float w = std::fabs(q.size.x * q.scale.x) * ctx.pixelsPerUnit;
    const float h = std::fabs(q.size.y * q.scale.y) * ctx.pixelsPerUnit;
    if (w <= 0 || h <= 0) return false;
    // Flips and negative scale mirror about the pivot.
    const bool mirrorX = q.flipX != (q.scale.x < 0), mirrorY = q.flipY != (q.scale.y < 0);
    const float cx = (mirrorX ? 1 - q.pivot.x : q.pivot.x) * w;  // pivot from the top-left corner, pixels
    const float cy = (1 - (mirrorY ? 1 - q.pivot.y : q.pivot.y)) * h;
    const Vec2 p = ctx.WorldToPixels(q.position);
    const float reach = std::hypot(w, h);  // any rotation stays within this of the pivot
    if (p.x + reach < 0 || p.y + reach < 0 || p.x - reach > float(ctx.width) || p.y - reach > float(ctx.height))
        return false;
    SDL_SetTextureBlendMode(texture, SDL_BlendMode(q.blendMode));
    SDL_SetTextureColorMod(texture, q.tint.R8(), q.tint.G8(), q.tint.B8());
    SDL_SetTextureAlphaMod(texture, q.tint.A8());

    if (!mirrorX && !mirrorY && q.rotation == 0) {
        // Upright: whole pixels (edges rounded, so neighbours meet); software drawing blits
        // an unscaled copy far faster than a scaled one.
        const float x0 = std::round(p.x - cx), y0 = std::round(p.y - cy);
        const SDL_FRect dst{x0, y0, std::round(p.x - cx + w) - x0, std::round(p.y - cy + h) - y0};
        return SDL_RenderCopyF(ctx.renderer, texture, nullptr, &dst) == 0;
    }
    // Turned or mirrored (in software a turned copy costs about ten times an upright one).
    const SDL_FRect dst{p.x - cx, p.y - cy, w, h};
    const SDL_FPoint centre{cx, cy};
    const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
    return SDL_RenderCopyExF(ctx.renderer, texture, nullptr, &dst, -double(q.rotation), &centre,
                             SDL_RendererFlip(flip)) == 0;
}

Renderable::Renderable() : serial_(P().nextSerial++) {}
Renderable::~Renderable() { RemoveRenderable(this); }

void AddRenderable(Renderable* item) {
    auto& items = P().items;
    if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
}

void RemoveRenderable(Renderable* item) {
    auto& s = P();
    std::erase(s.items, item);
    for (auto& e : s.frame)
        if (e.item == item) e.item = nullptr;  // left in the middle of a frame
}

int RegisterOverlayPass(int order, OverlayPass pass) {
    auto& s = P();
    const int id = ++s.nextOverlay;
    s.overlays.push_back({id, order, std::move(pass)});
    std::stable_sort(s.overlays.begin(), s.overlays.end(), [](auto& a, auto& b) { return a.order < b.order; });
    return id;
}

void UnregisterOverlayPass(int id) {
    auto& list = P().overlays;
    std::erase_if(list, [id](const Overlay& o) { return o.id == id; });
}

void DrawFrame(SDL_Renderer* renderer) {
    if (!renderer) return;
    auto& s = P();
    SpriteCache::Instance().BeginFrame();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return;

    s.frame.clear();
    for (auto* item : s.items) s.frame.push_back({item->renderOrder(), item->serial(), item});
    std::sort(s.frame.begin(), s.frame.end(), Before);

    s.cameras.clear();
    for (auto* c : Camera::allCameras())
        if (c->isActiveAndEnabled()) s.cameras.push_back(c);
    // Insertion sort: stable, and unlike std::stable_sort it never allocates.
    for (size_t i = 1; i < s.cameras.size(); ++i)
        for (size_t j = i; j > 0 && s.cameras[j]->depth < s.cameras[j - 1]->depth; --j)
            std::swap(s.cameras[j], s.cameras[j - 1]);
    if (s.cameras.empty()) Clear(renderer, Color::Black());

    for (auto* camera : s.cameras) {
        if (camera->clearFlags == CameraClear::SolidColor) Clear(renderer, camera->backgroundColor);
        RenderContext ctx = RenderContext::For(renderer, camera, w, h);
        for (auto& e : s.frame) {
            if (!e.item || !((unsigned(camera->cullingMask) >> (e.item->renderLayer() & 31)) & 1u)) continue;
            e.item->Draw(ctx);
        }
    }
    s.frame.clear();

    RenderContext overlay = RenderContext::For(renderer, nullptr, w, h);
    for (size_t i = 0; i < s.overlays.size(); ++i) s.overlays[i].pass(overlay);
}

void ReleaseRenderer(SDL_Renderer* renderer) {
    if (renderer) TrackedTexture::ReleaseAll(renderer);
}

}  // namespace engine
