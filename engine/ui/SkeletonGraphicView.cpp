/*
 * Draws a skeleton's current pose as a UI graphic. Draw builds its own render context, with the
 * camera placed so that the figure's origin falls on the rect's centre, then hands the pose to
 * DrawPose with the tint. The pose comes from the SkeletonComponent, and nothing is drawn while
 * that component is inactive or has no data.
 */
#include "engine/ui/SkeletonGraphicView.h"

#include <SDL.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/RenderPass.h"

namespace engine {
namespace {

const auto kReg = Register<SkeletonGraphicView>("SkeletonGraphicView")
                      .Field("skeleton", &SkeletonGraphicView::skeleton)
                      .Field("pixelsPerUnit", &SkeletonGraphicView::pixelsPerUnit)
                      .Field("color", &Graphic::color)
                      .Field("raycastTarget", &Graphic::raycastTarget);

}  // namespace

void SkeletonGraphicView::Awake() {
    if (!skeleton) skeleton = GetComponent<SkeletonComponent>();
}

void SkeletonGraphicView::Draw(const UiDrawState& state) {
    SkeletonComponent* figure = skeleton.Get();
    if (!figure || !state.renderer || !figure->isActiveAndEnabled()) return;
    const SkeletonData* data = figure->skeleton().data();
    if (!data) return;
    const Color tint = DrawColor(state.alpha);
    if (tint.a <= 0) return;
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(state.renderer, &width, &height) != 0) return;

    // A context in which figure space maps onto the rect: the origin on the rect's centre.
    RenderContext ctx;
    ctx.renderer = state.renderer;
    ctx.width = width;
    ctx.height = height;
    ctx.pixelsPerUnit = pixelsPerUnit * state.scale;
    // Also keeps the divisions below from dividing by zero.
    if (ctx.pixelsPerUnit <= 0) return;
    const Vec2 centre = state.rect.Center();
    // On an output 1920 wide with the centre at x 480 and 100 pixels per unit, the camera goes to
    // (960 - 480) / 100 = 4.8, which puts the origin 480 pixels left of the middle.
    ctx.cameraPosition = {(float(width) * 0.5f - centre.x) / ctx.pixelsPerUnit,
                          (float(height) * 0.5f - centre.y) / ctx.pixelsPerUnit};
    PosePlacement placement;
    placement.tint = tint;
    DrawPose(ctx, *data, figure->pose(), sources_, placement);
}

}  // namespace engine
