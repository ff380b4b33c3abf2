#pragma once
// The drawing pass. Each frame (OnRender) every enabled camera, in ascending depth, clears by
// its clearFlags and draws every registered Renderable in one sorted list; then the overlay
// passes (the UI canvas, developer overlays) draw in screen space, in ascending order.
//
// Sort: sortingLayer, sortingOrder, group (sprites 0, lights 1), larger z first (further
// away), then creation order. A camera skips renderables whose object layer is outside its
// cullingMask.
//
// To draw from another module (particles, skeletons...): derive from Renderable, add
// yourself in OnEnable and remove yourself in OnDisable/OnDestroy (the destructor removes
// too). Draw through ctx.renderer, mapping world points with ctx.WorldToPixels.
//
// Screen: drawing fills the renderer's whole output; world mapping uses the output size in
// pixels, so the picture matches Camera::WorldToScreenPoint when Screen::width/height equal
// the output size (both platforms keep them equal).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Math.h"

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Camera;
class EngineService;
class EngineSystem;

// The drawing pass as a frame system (draws each frame into the platform's renderer) and as a
// service (releases the textures made for that renderer before the platform shuts down).
EngineSystem& RenderSystem();
EngineService& RenderService();

struct RenderContext {
    SDL_Renderer* renderer = nullptr;
    const Camera* camera = nullptr;  // null in overlay passes
    int width = 0, height = 0;       // output pixels
    Vec2 cameraPosition;             // world
    float pixelsPerUnit = 100;       // output pixels per world unit
    SDL_Surface* pixels = nullptr;   // the output's own pixels when drawn in software, else null
    bool preparing = false;          // see DrawFrame

    // World point -> SDL pixels (origin upper left).
    Vec2 WorldToPixels(Vec3 world) const;
    // Engine screen pixels (origin lower left) -> SDL pixels.
    Vec2 ScreenToPixels(Vec2 screen) const { return {screen.x, float(height) - screen.y}; }
    // A context for `camera` drawing into a `width` x `height` output.
    static RenderContext For(SDL_Renderer* renderer, const Camera* camera, int width, int height);
};

// A textured quad in the world: `size` in world units before the transform's scale.
struct SpriteQuad {
    Vec3 position;            // world position of the pivot
    Vec2 size;                // world units, local axes
    Vec2 scale{1, 1};         // world scale; a negative axis mirrors
    Vec2 pivot{0.5f, 0.5f};   // 0..1 from the lower left
    float rotation = 0;       // degrees, counter-clockwise
    bool flipX = false, flipY = false;
    Color tint;
    int blendMode = 1;        // SDL_BlendMode (1 = blend, 2 = add)
};
// Draws `texture` as `quad`; false when nothing was drawn (empty or off screen).
// Upright at the texture's own size it is a plain copy; scaled, SDL's scaled copy; turned or
// mirrored, SDL's turned copy (cheap on a GPU; in software see DrawQuadPixels).
bool DrawQuad(const RenderContext& ctx, SDL_Texture* texture, const SpriteQuad& quad);
// Whether `quad` is drawn by DrawQuadPixels here: alpha blended or added, into an output drawn
// in software. SDL's software renderer would build a temporary turned or scaled copy for each
// turned or scaled draw, and new blit tables at each change of tint.
bool DrawsPixels(const RenderContext& ctx, const SpriteQuad& quad);
// Draws `image` (a CPU raster, ARGB8888) as `quad` straight into ctx.pixels; false when
// nothing was drawn.
bool DrawQuadPixels(const RenderContext& ctx, SDL_Surface* image, const SpriteQuad& quad);
// A drawer's turned draw kept as an upright copy while its turn holds still (drawing in
// software): a turned dial at rest is then copied, not turned, on every frame. The copy is made
// of the same texels the turned draw shows.
class TurnedCopy {
public:
    static constexpr int kHoldFrames = 3;  // a turn unchanged this long gets its copy

    // Draws `image` (a raster the sprite cache numbered) as `quad` from the copy; false when
    // the copy doesn't serve here (not in software, not turned, tinted, or the turn just
    // changed): draw it with DrawQuadPixels.
    bool Draw(const RenderContext& ctx, SDL_Surface* image, const SpriteQuad& quad);
    void Drop();

private:
    struct Turn {
        const SDL_Surface* image = nullptr;
        const void* serial = nullptr;  // the image's userdata: a raster the cache numbered
        float rotation = 0, w = 0, h = 0;
        bool mirrorX = false, mirrorY = false;
        bool operator==(const Turn&) const = default;
    };
    Turn turn_;
    int held_ = -1;  // -1: never drawn turned
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> copy_{nullptr, nullptr};
    float offsetX_ = 0, offsetY_ = 0;  // the pivot, from the copy's top left
};

// The output's own pixels when it is drawn in software at one pixel per pixel, else null:
// images are then blended straight into them (BlendPixels) rather than copied from textures.
SDL_Surface* OutputPixels(SDL_Renderer* renderer);
// Blends `part` (texels) of `image` (ARGB8888), tinted, over `dst` (SDL pixels, upright) into
// the output's pixels; false when the output isn't drawn that way.
bool BlendPixels(SDL_Renderer* renderer, const SDL_Surface* image, const SDL_Rect& part, const SDL_FRect& dst, Color tint);
// Fills `rect` (SDL pixels) with `color`, blended by its alpha. Drawing in software a see-through
// fill goes straight into the output's pixels (SDL divides per channel and pixel), an opaque
// one and any other through SDL.
bool FillRect(SDL_Renderer* renderer, const SDL_FRect& rect, Color color);
// Fills `quad` with its tint: a flat colour needs no image.
bool DrawSolidQuad(const RenderContext& ctx, const SpriteQuad& quad);

struct RenderOrder {
    int sortingLayer = 0;
    int sortingOrder = 0;
    int group = 0;  // within equal layer and order: 0 sprites, 1 lights
    float z = 0;    // world z; larger is further away and drawn first
};

class Renderable {
public:
    Renderable();
    virtual ~Renderable();
    Renderable(const Renderable&) = delete;
    Renderable& operator=(const Renderable&) = delete;

    virtual RenderOrder renderOrder() const = 0;
    virtual int renderLayer() const { return 0; }  // object layer, for camera culling
    virtual void Draw(RenderContext& ctx) = 0;
    uint64_t serial() const { return serial_; }

private:
    uint64_t serial_;
};

// Joins or leaves the world pass (adding twice is harmless).
void AddRenderable(Renderable* item);
void RemoveRenderable(Renderable* item);

// Screen-space passes after every camera; returns an id for removal.
using OverlayPass = std::function<void(RenderContext&)>;
int RegisterOverlayPass(int order, OverlayPass pass);
void UnregisterOverlayPass(int id);

// More for a scene's load frame to make after its hidden sprites (the animation module makes
// the sprites its clips switch to); one hook, empty for none.
using LoadFrameHook = std::function<void(RenderContext&)>;
void SetLoadFrameHook(LoadFrameHook hook);

// Draws the whole frame into `renderer` (the render system calls it each frame with the
// platform's renderer; tests and benchmarks call it directly). `preparing`: the unseen frame
// drawn while a scene loads, in which sprites not yet visible make their rasters too.
void DrawFrame(SDL_Renderer* renderer, bool preparing = false);

// Benchmarks compare a frame with the bare renderer drawing the same boxes: while a list is
// set, every sprite, fill and UI graphic drawn adds its on-screen box (SDL pixels) to it.
struct DrawnBox {
    float x, y, w, h;
};
void RecordDraws(std::vector<DrawnBox>* into);  // null stops recording
void NoteDraw(float x, float y, float w, float h);

// Destroys every texture made for `renderer`; call it before the renderer is destroyed.
void ReleaseRenderer(SDL_Renderer* renderer);

}  // namespace engine
