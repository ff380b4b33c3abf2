/*
 * Draws the log console over the game with ImGui, using the app's own SDL renderer. One object is
 * both the system that renders each frame and the service that starts and stops it. Start attaches
 * the console to the log and loads its share settings; the ImGui context and font texture wait
 * until the first frame that shows something. OnRender feeds in size, time and mouse, lets the
 * console draw, and hands the triangles to Submit.
 */
#include <SDL.h>
#include <imgui.h>

#include "engine/console/ConsoleSystem.h"

#include "engine/app/App.h"
#include "engine/base/Service.h"
#include "engine/console/LogConsole.h"
#include "engine/core/Input.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

class ConsoleOverlay : public EngineSystem, public EngineService {
public:
    void Start(bool) override {
        LogConsole::Instance().Attach();
        LogConsole::Instance().shareSettings().Load();
    }
    void Stop() override { Shutdown(); }

    void OnRender() override {
        auto& console = LogConsole::Instance();
        // With nothing to show, no context is created and no ImGui frame is begun. All the early
        // returns come before NewFrame, which must be paired with Render.
        if (!console.visible() && !console.logButtonEnabled()) return;
        SDL_Renderer* r = App::platform() ? App::platform()->renderer() : nullptr;
        if (!r) return;
        if (!Prepare(r)) return;
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(float(Screen::width), float(Screen::height));
        // ImGui needs a positive time step, so a frame with zero elapsed time counts as 1/60
        // second.
        io.DeltaTime = Time::unscaledDeltaTime > 0 ? Time::unscaledDeltaTime : 1.f / 60.f;
        const Vec2 m = Input::mousePosition();
        // Input has y going up from the bottom and ImGui has it going down from the top: at height
        // 720, a mouse y of 700 becomes 20.
        io.MousePos = ImVec2(m.x, float(Screen::height) - m.y);
        io.MouseDown[0] = Input::GetMouseButton(0);
        ImGui::NewFrame();
        console.Draw();
        ImGui::Render();
        Submit(r, ImGui::GetDrawData());
    }

private:
    // The font texture belongs to one renderer, so a different renderer means building everything
    // anew. True means the context and font are ready for this renderer.
    bool Prepare(SDL_Renderer* r) {
        if (context_ && renderer_ == r) return true;
        Shutdown();
        context_ = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Keeps ImGui from writing its window layout to a file.
        io.IniFilename = nullptr;
        // Promises that Submit honours VtxOffset, which lets one list hold more vertices than a
        // 16-bit index can reach.
        io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        font_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!font_) {
            // Drops the half-built context too, so the next frame tries again from the start.
            Shutdown();
            return false;
        }
        SDL_UpdateTexture(font_, nullptr, pixels, w * 4);
        SDL_SetTextureBlendMode(font_, SDL_BLENDMODE_BLEND);
        // Each draw command carries this id back, and Submit casts it to the SDL_Texture it came
        // from.
        io.Fonts->SetTexID(font_);
        renderer_ = r;
        return true;
    }

    // Our own submission of ImGui's triangles through SDL_RenderGeometryRaw.
    static void Submit(SDL_Renderer* r, ImDrawData* data) {
        if (!data) return;
        SDL_Rect oldClip;
        const SDL_bool hadClip = SDL_RenderIsClipEnabled(r);
        SDL_RenderGetClipRect(r, &oldClip);
        for (int n = 0; n < data->CmdListsCount; ++n) {
            const ImDrawList* list = data->CmdLists[n];
            const ImDrawVert* verts = list->VtxBuffer.Data;
            const ImDrawIdx* indices = list->IdxBuffer.Data;
            for (const ImDrawCmd& cmd : list->CmdBuffer) {
                if (cmd.UserCallback) {
                    cmd.UserCallback(list, &cmd);
                    continue;
                }
                // ClipRect holds two corners, while SDL wants a corner and a size: 10, 20, 110, 70
                // becomes x 10, y 20, w 100, h 50.
                SDL_Rect clip{int(cmd.ClipRect.x), int(cmd.ClipRect.y), int(cmd.ClipRect.z - cmd.ClipRect.x),
                              int(cmd.ClipRect.w - cmd.ClipRect.y)};
                if (clip.w <= 0 || clip.h <= 0) continue;
                SDL_RenderSetClipRect(r, &clip);
                // Indices count from this vertex, so the vertex count passed below is reduced by
                // the same offset.
                const ImDrawVert* v = verts + cmd.VtxOffset;
                const int stride = int(sizeof(ImDrawVert));
                SDL_RenderGeometryRaw(r, static_cast<SDL_Texture*>(cmd.GetTexID()),
                                      reinterpret_cast<const float*>(&v->pos), stride,
                                      reinterpret_cast<const SDL_Color*>(&v->col), stride,
                                      reinterpret_cast<const float*>(&v->uv), stride,
                                      list->VtxBuffer.Size - int(cmd.VtxOffset), indices + cmd.IdxOffset,
                                      int(cmd.ElemCount), int(sizeof(ImDrawIdx)));
            }
        }
        // Puts back the clip found on entry, or turns clipping off if there was none, so later
        // drawing isn't cut to the last console window.
        SDL_RenderSetClipRect(r, hadClip ? &oldClip : nullptr);
    }

    // Used by Stop, by a renderer change and by a failed Prepare. Cleared pointers make a second
    // call do nothing and let Prepare build again later.
    void Shutdown() {
        if (font_) SDL_DestroyTexture(font_);
        font_ = nullptr;
        if (context_) ImGui::DestroyContext(context_);
        context_ = nullptr;
        renderer_ = nullptr;
    }

    ImGuiContext* context_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* font_ = nullptr;
};

// Both accessors below return this one object, so the service's Stop frees what the system's
// OnRender created.
ConsoleOverlay& Overlay() {
    static ConsoleOverlay overlay;
    return overlay;
}

}  // namespace

EngineSystem& ConsoleSystem() { return Overlay(); }
EngineService& ConsoleService() { return Overlay(); }
}  // namespace engine
