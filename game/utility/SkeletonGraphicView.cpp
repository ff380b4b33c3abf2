/*
 * Draws a skeleton's current pose inside a UI rect, with the figure's origin on the rect's centre.
 * Draw builds its own render context from the renderer's output size, then sends one quad for each
 * visible part in pose order. Sprite sources are kept by part index between frames, so the cache
 * is asked again only when a part shows another sprite.
 */
#include "game/utility/SkeletonGraphicView.h"

#include <SDL.h>

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/RenderPass.h"
#include "engine/render/SpriteCache.h"

namespace Amberlane::Utility {
namespace {

const auto kReg = engine::Register<SkeletonGraphicView>("SkeletonGraphicView")
                      .Field("skeleton", &SkeletonGraphicView::skeleton)
                      .Field("pixelsPerUnit", &SkeletonGraphicView::pixelsPerUnit)
                      .Field("color", &engine::Graphic::color)
                      .Field("raycastTarget", &engine::Graphic::raycastTarget);

}  // namespace

void SkeletonGraphicView::Awake() {
    if (!skeleton) skeleton = GetComponent<engine::SkeletonComponent>();
}

void SkeletonGraphicView::Draw(const engine::UiDrawState& state) {
    engine::SkeletonComponent* figure = skeleton.Get();
    if (!figure || !state.renderer || !figure->isActiveAndEnabled()) return;
    const engine::SkeletonData* data = figure->skeleton().data();
    if (!data) return;
    const engine::Color tint = DrawColor(state.alpha);
    if (tint.a <= 0) return;
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(state.renderer, &width, &height) != 0) return;

    // A context in which figure space maps onto the rect: the origin on the rect's centre.
    engine::RenderContext ctx;
    ctx.renderer = state.renderer;
    ctx.width = width;
    ctx.height = height;
    ctx.pixelsPerUnit = pixelsPerUnit * state.scale;
    if (ctx.pixelsPerUnit <= 0) return;
    const engine::Vec2 centre = state.rect.Center();
    // Solves for the camera position that puts the figure's origin on the centre. With an output
    // 1000 pixels wide, a centre at x 300 and 100 pixels per unit, x is (500 - 300) / 100 = 2, so
    // the origin lands 200 pixels left of the middle.
    ctx.cameraPosition = {(float(width) * 0.5f - centre.x) / ctx.pixelsPerUnit,
                          (float(height) * 0.5f - centre.y) / ctx.pixelsPerUnit};

    // Resized only when the part count differs. Other data with the same count needs no resize,
    // since the path check below replaces sources that no longer match.
    if (sources_.size() != data->parts.size()) sources_.resize(data->parts.size());
    for (const engine::DrawnPart& part : figure->pose()) {
        if (!part.sprite || part.sprite->empty() || part.color.a <= 0 || part.part < 0) continue;
        auto& source = sources_[size_t(part.part)];
        if (!source || source->path() != *part.sprite) source = engine::SpriteCache::Instance().Get(*part.sprite);
        if (!source->ok() || source->nativeHeight() <= 0) continue;
        engine::Vec2 size = part.size;
        const float aspect = float(source->nativeWidth()) / float(source->nativeHeight());
        // A part with no size takes the sprite's native size at 100 pixels to the unit, so 250 by
        // 100 becomes 2.5 by 1. If just one side is zero it follows from the aspect: for the same
        // sprite, a height of 2 gives a width of 5.
        if (size.x == 0 && size.y == 0) size = {float(source->nativeWidth()) / 100.f, float(source->nativeHeight()) / 100.f};
        else if (size.x == 0) size.x = size.y * aspect;
        else if (size.y == 0) size.y = size.x / aspect;
        engine::SpriteQuad q;
        q.position = {part.position.x, part.position.y, 0};
        q.size = size;
        q.scale = part.scale;
        q.rotation = part.rotation;
        q.tint = part.color * tint;
        // The absolute value is needed because a mirrored part has a negative scale. This
        // on-screen height also chooses the texture's bucket, and parts under half a pixel high
        // are skipped.
        const float pixelHeight = std::fabs(q.size.y * q.scale.y) * ctx.pixelsPerUnit;
        if (pixelHeight < 0.5f) continue;
        engine::DrawQuad(ctx, source->Texture(ctx.renderer, source->BucketFor(pixelHeight), engine::SpriteEffect{}), q);
    }
}

}  // namespace Amberlane::Utility
