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
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/SoftwareDraw.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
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
    std::vector<DrawnBox>* recorded = nullptr;
    LoadFrameHook loadFrameHook;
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

// The rasters of every sprite the loaded scenes hold hidden (objects not active yet), as the
// first camera would draw them now: a stage that is switched on later shows without a hitch.
void PrepareHidden(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
    const Camera* camera = nullptr;
    for (auto* c : Camera::allCameras())
        if (c->isActiveAndEnabled() && (!camera || c->depth < camera->depth)) camera = c;
    if (!camera) return;
    RenderContext ctx = RenderContext::For(renderer, camera, w, h);
    ctx.preparing = true;
    for (auto* scene : World::Instance().scenes())
        for (auto& object : scene->objects())
            if (!object->activeInHierarchy() && !object->isDestroyPending())
                for (auto* sprite : object->GetComponents<SpriteRenderer>()) sprite->Prepare(ctx);
    if (P().loadFrameHook) P().loadFrameHook(ctx);
}

class FrameRenderer : public EngineSystem, public EngineService {
public:
    void Start(bool) override { Listen(); }
    void OnRender() override {
        Platform* p = App::platform();
        if (!p || !p->renderer()) return;
        Listen();
        DrawFrame(p->renderer());
    }
    // The app stops services before it shuts the platform down: the renderer is alive here.
    void Stop() override {
        Platform* p = App::platform();
        if (p && p->renderer()) ReleaseRenderer(p->renderer());
    }
    void OnWorldReset() override { listening_ = false; }  // the world dropped its listeners

private:
    // A scene's art is rasterised while it loads (behind whatever covers the switch), by an
    // unseen frame drawn then: its first visible frame costs what every other one does.
    void Listen() {
        if (listening_) return;
        listening_ = true;
        World::Instance().sceneLoaded.AddListener([](const std::string&) {
            Platform* p = App::platform();
            // A run that draws only what a screenshot asks for rasterises then, not here.
            if (!p || !p->renderer() || !World::Instance().drawEachStep) return;
            DrawFrame(p->renderer(), true);
            PrepareHidden(p->renderer());
            SpriteCache::Instance().DropAllButThisFrame();
        });
    }
    bool listening_ = false;
};
FrameRenderer& Renderer() {
    static FrameRenderer renderer;
    return renderer;
}

}  // namespace

EngineSystem& RenderSystem() { return Renderer(); }
EngineService& RenderService() { return Renderer(); }

namespace {
// The output's own pixels while it draws in software to the screen at one pixel per pixel.
SDL_Surface* PixelsOf(SDL_Renderer* renderer, int width, int height) {
    SDL_Surface* pixels = SoftwareTarget(renderer);
    if (!pixels || !CanBlendInto(pixels) || SDL_GetRenderTarget(renderer)) return nullptr;
    float sx = 0, sy = 0;
    SDL_Rect view{};
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_RenderGetViewport(renderer, &view);
    if (sx != 1 || sy != 1 || view.x != 0 || view.y != 0 || view.w != width || view.h != height || pixels->w < width ||
        pixels->h < height)
        return nullptr;
    return pixels;
}

// The renderer's clip within a `width` x `height` output; false when nothing is inside it.
bool ClipOf(SDL_Renderer* renderer, int width, int height, SDL_Rect& clip) {
    clip = {0, 0, width, height};
    if (!SDL_RenderIsClipEnabled(renderer)) return true;
    SDL_Rect set{};
    SDL_RenderGetClipRect(renderer, &set);
    return SDL_IntersectRect(&clip, &set, &clip);
}
}  // namespace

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
    ctx.pixels = PixelsOf(renderer, width, height);
    return ctx;
}

namespace {

// The quad's corners in SDL pixels (top left, top right, bottom right, bottom left of the
// image as drawn, before any mirroring), or false when it is empty or off screen.
struct QuadPixels {
    SDL_FPoint corner[4];
    bool mirrorX, mirrorY, turned;
    float w, h;   // drawn size, pixels
    float left, top;  // the top-left corner before turning
    float pivotX, pivotY;  // the pivot from that corner
};

bool Place(const RenderContext& ctx, const SpriteQuad& q, QuadPixels& out) {
    const float w = std::fabs(q.size.x * q.scale.x) * ctx.pixelsPerUnit;
    const float h = std::fabs(q.size.y * q.scale.y) * ctx.pixelsPerUnit;
    if (!(w > 0) || !(h > 0)) return false;
    // Flips and negative scale mirror about the pivot.
    out.mirrorX = q.flipX != (q.scale.x < 0);
    out.mirrorY = q.flipY != (q.scale.y < 0);
    const float cx = (out.mirrorX ? 1 - q.pivot.x : q.pivot.x) * w;  // pivot from the top-left corner, pixels
    const float cy = (1 - (out.mirrorY ? 1 - q.pivot.y : q.pivot.y)) * h;
    const Vec2 p = ctx.WorldToPixels(q.position);
    const float reach = std::hypot(w, h);  // any rotation stays within this of the pivot
    if (p.x + reach < 0 || p.y + reach < 0 || p.x - reach > float(ctx.width) || p.y - reach > float(ctx.height))
        return false;
    out.w = w;
    out.h = h;
    out.left = p.x - cx;
    out.top = p.y - cy;
    out.pivotX = cx;
    out.pivotY = cy;
    out.turned = q.rotation != 0;
    // Counter-clockwise on screen, where y runs down.
    const float rad = q.rotation * kDegToRad;
    const float c = std::cos(rad), s = std::sin(rad);
    const float xs[4] = {-cx, w - cx, w - cx, -cx}, ys[4] = {-cy, -cy, h - cy, h - cy};
    for (int i = 0; i < 4; ++i)
        out.corner[i] = {p.x + xs[i] * c + ys[i] * s, p.y - xs[i] * s + ys[i] * c};
    return true;
}

// The box around the quad's corners, SDL pixels.
SDL_FRect Bounds(const QuadPixels& qp) {
    float x0 = qp.corner[0].x, x1 = x0, y0 = qp.corner[0].y, y1 = y0;
    for (const SDL_FPoint& c : qp.corner) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void NoteCorners(const QuadPixels& qp) {
    const SDL_FRect box = Bounds(qp);
    NoteDraw(box.x, box.y, box.w, box.h);
}

SDL_Color ColorBytes(Color c) { return {c.R8(), c.G8(), c.B8(), c.A8()}; }

// The quad clipped to the screen (a pixel of margin) as a fan of triangles; `texture` may be
// null for a flat colour. Software drawing walks each triangle's box in fixed point, so a
// corner far off screen (a huge sprite turned) would overflow it; clipped, none is.
bool DrawTriangles(const RenderContext& ctx, SDL_Texture* texture, const QuadPixels& qp, Color tint) {
    // Thinner than a pixel shows nothing, and a sliver's texture coordinates can run past the
    // image in software drawing; half a texel in from each edge keeps every sample inside it.
    if (qp.w < 1 || qp.h < 1) return false;
    float insetU = 0, insetV = 0;
    if (int tw = 0, th = 0; texture && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0 && tw > 0 && th > 0)
        insetU = 0.5f / float(tw), insetV = 0.5f / float(th);
    const float u0 = qp.mirrorX ? 1.f - insetU : insetU, u1 = 1 - u0, v0 = qp.mirrorY ? 1.f - insetV : insetV, v1 = 1 - v0;
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    const SDL_Color color = ColorBytes(tint);
    // Up to 4 + 4 vertices after clipping a quad by four edges.
    SDL_Vertex poly[12], next[12];
    int n = 4;
    for (int i = 0; i < 4; ++i) poly[i] = {qp.corner[i], color, uv[i]};
    const float lo[2] = {-1.f, -1.f}, hi[2] = {float(ctx.width) + 1.f, float(ctx.height) + 1.f};
    for (int edge = 0; edge < 4 && n > 0; ++edge) {
        const int axis = edge / 2;
        const bool low = edge % 2 == 0;
        const float limit = low ? lo[axis] : hi[axis];
        auto inside = [&](const SDL_Vertex& v) {
            const float c = axis ? v.position.y : v.position.x;
            return low ? c >= limit : c <= limit;
        };
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const SDL_Vertex& a = poly[i];
            const SDL_Vertex& b = poly[(i + 1) % n];
            const bool ina = inside(a), inb = inside(b);
            if (ina) next[m++] = a;
            if (ina != inb) {
                const float ca = axis ? a.position.y : a.position.x, cb = axis ? b.position.y : b.position.x;
                const float t = (limit - ca) / (cb - ca);
                next[m++] = {{a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t},
                             color,
                             {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t, a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t}};
            }
        }
        n = m;
        std::copy(next, next + n, poly);
    }
    if (n < 3) return false;
    int indices[30];
    int count = 0;
    for (int i = 1; i + 1 < n; ++i) {
        indices[count++] = 0;
        indices[count++] = i;
        indices[count++] = i + 1;
    }
    return SDL_RenderGeometry(ctx.renderer, texture, poly, n, indices, count) == 0;
}

// Whole-pixel edges (rounded, so neighbours meet).
SDL_FRect UprightRect(const QuadPixels& qp) {
    const float x0 = std::round(qp.left), y0 = std::round(qp.top);
    return {x0, y0, std::round(qp.left + qp.w) - x0, std::round(qp.top + qp.h) - y0};
}

}  // namespace

bool DrawQuad(const RenderContext& ctx, SDL_Texture* texture, const SpriteQuad& q) {
    if (!texture || !ctx.renderer || q.tint.a <= 0) return false;
    QuadPixels qp;
    if (!Place(ctx, q, qp)) return false;
    SDL_SetTextureBlendMode(texture, SDL_BlendMode(q.blendMode));
    if (!qp.turned && !qp.mirrorX && !qp.mirrorY) {
        // Upright at the raster's own size (within a pixel of rounding): an unscaled copy,
        // far the cheapest thing software drawing does.
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        SDL_FRect dst = UprightRect(qp);
        if (std::fabs(dst.w - float(tw)) <= 1.5f && std::fabs(dst.h - float(th)) <= 1.5f) {
            dst.x = std::round(qp.left + (qp.w - float(tw)) * 0.5f);
            dst.y = std::round(qp.top + (qp.h - float(th)) * 0.5f);
            dst.w = float(tw);
            dst.h = float(th);
            SDL_SetTextureColorMod(texture, q.tint.R8(), q.tint.G8(), q.tint.B8());
            SDL_SetTextureAlphaMod(texture, q.tint.A8());
            NoteDraw(dst.x, dst.y, dst.w, dst.h);
            return SDL_RenderCopyF(ctx.renderer, texture, nullptr, &dst) == 0;
        }
    }
    SDL_SetTextureColorMod(texture, q.tint.R8(), q.tint.G8(), q.tint.B8());
    SDL_SetTextureAlphaMod(texture, q.tint.A8());
    if (!qp.turned && !qp.mirrorX && !qp.mirrorY) {
        const SDL_FRect dst = UprightRect(qp);
        NoteDraw(dst.x, dst.y, dst.w, dst.h);
        return SDL_RenderCopyF(ctx.renderer, texture, nullptr, &dst) == 0;
    }
    // Turned or mirrored. Textured triangles would map the image directly, but software
    // drawing's triangle path has been seen to crash on a plain on-screen quad, so turned
    // images keep the turned copy until that is understood.
    NoteCorners(qp);
    const SDL_FRect dst{qp.left, qp.top, qp.w, qp.h};
    const SDL_FPoint centre{qp.pivotX, qp.pivotY};
    const int flip = (qp.mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (qp.mirrorY ? SDL_FLIP_VERTICAL : 0);
    return SDL_RenderCopyExF(ctx.renderer, texture, nullptr, &dst, -double(q.rotation), &centre,
                             SDL_RendererFlip(flip)) == 0;
}

bool DrawsPixels(const RenderContext& ctx, const SpriteQuad& q) {
    return ctx.pixels && (q.blendMode == SDL_BLENDMODE_BLEND || q.blendMode == SDL_BLENDMODE_ADD);
}

namespace {
// Runs `draw` on the output's pixels, locked if they need it, after what was drawn before lands.
template <class Draw> bool IntoPixels(SDL_Renderer* renderer, SDL_Surface* pixels, Draw&& draw) {
    SDL_RenderFlush(renderer);
    const bool lock = SDL_MUSTLOCK(pixels);
    if (lock && SDL_LockSurface(pixels) != 0) return false;
    draw();
    if (lock) SDL_UnlockSurface(pixels);
    return true;
}

bool BlendInto(SDL_Renderer* renderer, SDL_Surface* pixels, const SDL_Rect& clip, const SDL_Surface* image,
               const SDL_FPoint corner[4], bool mirrorX, bool mirrorY, uint32_t tint, BlendMode mode,
               const SDL_Rect* part = nullptr) {
    return IntoPixels(renderer, pixels, [&] { BlendImage(pixels, clip, image, corner, mirrorX, mirrorY, tint, mode, part); });
}

SDL_Surface* OutputPixels(SDL_Renderer* renderer, int& w, int& h) {
    return renderer && SDL_GetRendererOutputSize(renderer, &w, &h) == 0 ? PixelsOf(renderer, w, h) : nullptr;
}
}  // namespace

SDL_Surface* OutputPixels(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    return OutputPixels(renderer, w, h);
}

bool BlendPixels(SDL_Renderer* renderer, const SDL_Surface* image, const SDL_Rect& part, const SDL_FRect& dst, Color tint) {
    int w = 0, h = 0;
    SDL_Surface* pixels = OutputPixels(renderer, w, h);
    if (!pixels || !image || !image->format || image->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    SDL_Rect clip;
    if (tint.A8() == 0 || !ClipOf(renderer, w, h, clip)) return true;
    const SDL_FPoint corner[4] = {{dst.x, dst.y}, {dst.x + dst.w, dst.y}, {dst.x + dst.w, dst.y + dst.h}, {dst.x, dst.y + dst.h}};
    return BlendInto(renderer, pixels, clip, image, corner, false, false, tint.Argb8(), BlendMode::kBlend, &part);
}

bool DrawQuadPixels(const RenderContext& ctx, SDL_Surface* image, const SpriteQuad& q) {
    if (!ctx.pixels || !image || q.tint.a <= 0) return false;
    QuadPixels qp;
    if (!Place(ctx, q, qp)) return false;
    SDL_Rect clip;
    if (!ClipOf(ctx.renderer, ctx.width, ctx.height, clip)) return false;
    const uint32_t tint = q.tint.Argb8();
    if (!qp.turned && std::fabs(qp.w - float(image->w)) <= 1.5f && std::fabs(qp.h - float(image->h)) <= 1.5f) {
        // Upright at the image's own size (within a pixel of rounding): whole pixels, texel
        // for pixel, as DrawQuad copies it.
        const float x0 = std::round(qp.left + (qp.w - float(image->w)) * 0.5f);
        const float y0 = std::round(qp.top + (qp.h - float(image->h)) * 0.5f);
        const float x1 = x0 + float(image->w), y1 = y0 + float(image->h);
        qp.corner[0] = {x0, y0}, qp.corner[1] = {x1, y0}, qp.corner[2] = {x1, y1}, qp.corner[3] = {x0, y1};
    }
    NoteCorners(qp);
    return BlendInto(ctx.renderer, ctx.pixels, clip, image, qp.corner, qp.mirrorX, qp.mirrorY, tint,
                     q.blendMode == SDL_BLENDMODE_ADD ? BlendMode::kAdd : BlendMode::kBlend);
}

bool DrawSolidQuad(const RenderContext& ctx, const SpriteQuad& q) {
    if (!ctx.renderer || q.tint.a <= 0) return false;
    QuadPixels qp;
    if (!Place(ctx, q, qp)) return false;
    NoteCorners(qp);
    // An opaque fill needn't read what is under it.
    SDL_SetRenderDrawBlendMode(ctx.renderer, q.tint.A8() == 255 && q.blendMode == SDL_BLENDMODE_BLEND
                                                 ? SDL_BLENDMODE_NONE
                                                 : SDL_BlendMode(q.blendMode));
    if (qp.turned) return DrawTriangles(ctx, nullptr, qp, q.tint);
    if (q.blendMode == SDL_BLENDMODE_BLEND) return FillRect(ctx.renderer, UprightRect(qp), q.tint);
    const SDL_FRect dst = UprightRect(qp);
    SDL_SetRenderDrawColor(ctx.renderer, q.tint.R8(), q.tint.G8(), q.tint.B8(), q.tint.A8());
    return SDL_RenderFillRectF(ctx.renderer, &dst) == 0;
}

void TurnedCopy::Drop() { copy_.reset(); }

bool TurnedCopy::Draw(const RenderContext& ctx, SDL_Surface* image, const SpriteQuad& q) {
    if (!ctx.pixels || !image || !image->userdata || q.rotation == 0 || q.blendMode != SDL_BLENDMODE_BLEND || q.tint.A8() != 255 ||
        q.tint.R8() != 255 || q.tint.G8() != 255 || q.tint.B8() != 255)
        return false;
    QuadPixels qp;
    if (!Place(ctx, q, qp)) return false;
    const Turn now{image, image->userdata, q.rotation, std::round(qp.w * 100) / 100, std::round(qp.h * 100) / 100,
                   qp.mirrorX, qp.mirrorY};
    if (!(now == turn_)) {
        // The scene's own turn is kept at once; a new one once it holds.
        held_ = held_ < 0 ? kHoldFrames : 0;
        turn_ = now;
        Drop();
    }
    if (held_ < kHoldFrames) {
        ++held_;
        return false;
    }
    const float pivotX = qp.left + qp.pivotX, pivotY = qp.top + qp.pivotY;
    if (!copy_) {
        const SDL_FRect box = Bounds(qp);
        const float left = std::floor(box.x), top = std::floor(box.y);
        const int w = int(std::ceil(box.x + box.w) - left), h = int(std::ceil(box.y + box.h) - top);
        if (w <= 0 || h <= 0 || (long long)(w) * h > (long long)(kMaxRasterSide) * kMaxRasterSide / 4) return false;
        copy_ = {SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface};
        if (!copy_) return false;
        SDL_SetSurfaceBlendMode(copy_.get(), SDL_BLENDMODE_BLEND);
        SDL_FPoint corner[4];
        for (int i = 0; i < 4; ++i) corner[i] = {qp.corner[i].x - left, qp.corner[i].y - top};
        BlendImage(copy_.get(), {0, 0, w, h}, image, corner, qp.mirrorX, qp.mirrorY, 0xFFFFFFFFu, BlendMode::kCopy);
        offsetX_ = pivotX - left;
        offsetY_ = pivotY - top;
    }
    SDL_Rect clip;
    if (!ClipOf(ctx.renderer, ctx.width, ctx.height, clip)) return true;
    NoteCorners(qp);
    const float x0 = std::round(pivotX - offsetX_), y0 = std::round(pivotY - offsetY_);
    const float x1 = x0 + float(copy_->w), y1 = y0 + float(copy_->h);
    const SDL_FPoint corner[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    return BlendInto(ctx.renderer, ctx.pixels, clip, copy_.get(), corner, false, false, 0xFFFFFFFFu, BlendMode::kBlend);
}

bool FillRect(SDL_Renderer* renderer, const SDL_FRect& rect, Color color) {
    if (!renderer || color.A8() == 0) return false;
    int w = 0, h = 0;
    SDL_Surface* pixels = color.A8() < 255 ? OutputPixels(renderer, w, h) : nullptr;
    SDL_Rect clip;
    if (pixels && ClipOf(renderer, w, h, clip)) {
        // SDL fills whole pixels from the rectangle's rounded edges.
        const int x0 = int(std::round(rect.x)), y0 = int(std::round(rect.y));
        const SDL_Rect area{x0, y0, int(std::round(rect.x + rect.w)) - x0, int(std::round(rect.y + rect.h)) - y0};
        SDL_Rect inside;
        if (!SDL_IntersectRect(&area, &clip, &inside)) return false;
        return IntoPixels(renderer, pixels, [&] { BlendFill(pixels, inside, color.Argb8()); });
    }
    SDL_SetRenderDrawBlendMode(renderer, color.A8() == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, color.R8(), color.G8(), color.B8(), color.A8());
    return SDL_RenderFillRectF(renderer, &rect) == 0;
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

void DrawFrame(SDL_Renderer* renderer, bool preparing) {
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
        ctx.preparing = preparing;
        for (auto& e : s.frame) {
            if (!e.item || !((unsigned(camera->cullingMask) >> (e.item->renderLayer() & 31)) & 1u)) continue;
            e.item->Draw(ctx);
        }
    }
    s.frame.clear();

    RenderContext overlay = RenderContext::For(renderer, nullptr, w, h);
    overlay.preparing = preparing;
    for (size_t i = 0; i < s.overlays.size(); ++i) s.overlays[i].pass(overlay);
}

void SetLoadFrameHook(LoadFrameHook hook) { P().loadFrameHook = std::move(hook); }

void RecordDraws(std::vector<DrawnBox>* into) { P().recorded = into; }

void NoteDraw(float x, float y, float w, float h) {
    if (auto* list = P().recorded) list->push_back({x, y, w, h});
}

void ReleaseRenderer(SDL_Renderer* renderer) {
    if (renderer) TrackedTexture::ReleaseAll(renderer);
}

}  // namespace engine
