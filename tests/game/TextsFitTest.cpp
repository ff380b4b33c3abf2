// Every text box of every scene and prefab, with every text it can show, in every language,
// at 1280x720 and 1920x1080: each character has a glyph in the box's font, the laid-out text
// fits the box whole (after any best fit, with nothing cut), and no two texts side by side
// overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "GameFixture.h"
#include "engine/app/App.h"
#include "engine/base/Assets.h"
#include "engine/core/Input.h"
#include "engine/data/TermTable.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/controller/Language.h"
#include "game/controller/LanguageManager.h"
#include "game/function/Language_GetData_Text.h"
#include "game/ui/UI_SaveNotice.h"
#include "game/utility/FontAssets.h"
#include "game/utility/UI_Font.h"

namespace {

namespace fs = std::filesystem;
using Amberlane::Controller::LanguageManager;
using engine::TermTable;
using engine::World;

struct ScreenSize {
    int width, height;
};
// Both are 16:9, so the scale changes by 2:3 but the shape of the screen does not.
constexpr ScreenSize kSizes[] = {{1280, 720}, {1920, 1080}};

// Counts up from first and stops at the first number the table lacks, so a gap hides the keys
// after it. If 1 to 4 exist, first = 1 gives four keys. If the first one is missing the list is
// empty, and a box filled from it has nothing checked.
std::vector<std::string> Keys(const char* prefix, int first) {
    std::vector<std::string> keys;
    for (int i = first; TermTable::Instance().HasTerm(prefix + std::to_string(i)); ++i)
        keys.push_back(prefix + std::to_string(i));
    return keys;
}

// Texts that code fills, by the end of their path: the term keys each can show, or the
// literal text (a key that the table lacks is shown as written).
struct Filled {
    // Compared with the end of the object's full path, so one entry covers the same box in every
    // scene that holds it.
    const char* pathEnd;
    // A function, not a finished list, because the keys can only be counted once the term table is
    // loaded.
    std::function<std::vector<std::string>()> texts;
};
const std::vector<Filled>& FilledTexts() {
    using Amberlane::UI::UI_SaveNotice;
    // The list is built once, but its functions run again for each box. When adding entries,
    // remember that the first matching end wins.
    static const std::vector<Filled> filled = {
        {"LevelInfo/Title", [] { return Keys(LanguageManager::K_LEVEL_TITLE_PREFIX, 0); }},
        {"LevelInfo/Content", [] { return Keys(LanguageManager::K_LEVEL_NARRATIVE_PREFIX, 0); }},
        {"LevelCard/LevelName", [] { return Keys(LanguageManager::K_LEVEL_TITLE_PREFIX, 0); }},
        {"PassUI/Panel/Content", [] { return Keys(LanguageManager::K_LEVEL_NARRATIVE_PREFIX, 0); }},
        {"ChapterCard/Chapter", [] { return Keys(LanguageManager::K_CHAPTER_LABEL_PREFIX, 1); }},
        {"ChapterCard/ChapterName", [] { return Keys(LanguageManager::K_CHAPTER_NAME_PREFIX, 1); }},
        {"MessageWindow/Title",
         [] { return std::vector<std::string>{UI_SaveNotice::K_FAILED_TITLE, UI_SaveNotice::K_AGAIN_TITLE}; }},
        {"MessageWindow/Content",
         [] { return std::vector<std::string>{UI_SaveNotice::K_FAILED_TEXT, UI_SaveNotice::K_AGAIN_TEXT}; }},
        {"SettingUI/Window/Version", [] { return std::vector<std::string>{"ver. " + engine::App::Version()}; }},
    };
    return filled;
}

// Walks up the parents and puts each name in front, giving for example "SettingUI/Window/Version"
// with the root first.
std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

bool EndsWith(const std::string& s, std::string_view end) {
    // The length is checked first because the subtraction is unsigned and would wrap for a shorter
    // path. The match is on plain characters, not whole path parts: an object "OldLevelInfo/Title"
    // would also match "LevelInfo/Title".
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

class TextsFit : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(TermTable::Instance().Load());
        // The test changes the global screen size, so the old values are kept for TearDown.
        width_ = engine::Screen::width;
        height_ = engine::Screen::height;
    }
    void TearDown() override {
        engine::Screen::width = width_;
        engine::Screen::height = height_;
        // The test leaves the table in the last language it tried; later tests expect English.
        TermTable::Instance().SetLanguageCode("en");
        GameTest::TearDown();
    }

    // The texts one box may show in the current language, with the font it shows them in.
    bool TextsOf(engine::Text& text, std::vector<std::string>& out) {
        // Tries three sources in order: the box's own term component, the FilledTexts list, then
        // the words written in the scene. False means that none of them applies, which the caller
        // reports as a fault.
        out.clear();
        const std::string path = PathOf(text.gameObject());
        if (auto* keyed = text.gameObject().GetComponent<Amberlane::Function::Language_GetData_Text>()) {
            // The component writes the term for the current language into the text, so it has to
            // run again after each language change before the text is read.
            keyed->ReloadMessage();
            out.push_back(text.text);
            return true;
        }
        // The font depends on the language, and both glyphs and sizes are checked against it, so
        // it is set here before the caller reads it. Japanese gets one font and every other
        // language the other.
        if (text.gameObject().GetComponent<Amberlane::Utility::UI_Font>())
            text.font = LanguageManager::Language() == Amberlane::Language::Japanese
                            ? Amberlane::Utility::FontAssets::HanaMin()
                            : Amberlane::Utility::FontAssets::TaipeiSansTC();
        for (const Filled& f : FilledTexts()) {
            if (!EndsWith(path, f.pathEnd)) continue;
            // Keys go through the current language. An entry that is no key, such as the version
            // line, passes through unchanged.
            for (const std::string& key : f.texts())
                out.push_back(TermTable::Instance().HasTerm(key) ? TermTable::Instance().Translate(key) : key);
            return true;
        }
        // Such a box shows the same words in every language, yet it is still asked for again on
        // each pass.
        if (!text.text.empty()) out.push_back(text.text);  // written in the scene
        return !out.empty();
    }

    // One file's objects, live in a fresh world: a scene as loaded, a prefab under a canvas.
    bool Open(const fs::path& file, bool prefab) {
        // Destroys the objects of the file before, so Text pointers taken from it must not be used
        // after this.
        World::Instance().Reset();
        const std::string name = file.stem().string();
        if (!prefab) return World::Instance().LoadSceneNow(name, engine::LoadSceneMode::Single);
        // A prefab needs a canvas above it, because a box without one has no screen rect to
        // measure.
        engine::GameObject* canvas = World::Instance().CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        return World::Instance().InstantiatePrefab(name, &canvas->transform()) != nullptr;
    }

    int width_ = 0, height_ = 0;
};

// The pointer is good only until the next Open resets the world, while where is copied and can
// serve as a key in the final report.
struct Box {
    std::string where;  // file and object path
    engine::Text* text = nullptr;
};

TEST_F(TextsFit, EveryTextBoxOfEverySceneAndPrefabFitsInEveryLanguageAtBothSizes) {
    auto& renderer = engine::TextRenderer::Shared();
    auto& fonts = renderer.Fonts();
    // The flag is true for a prefab and tells Open how to load the file.
    std::vector<std::pair<fs::path, bool>> files;
    std::set<std::string> placed;  // templates that a scene or template places: checked where they stand
    // Every "prefab": "NAME" in a file's text.
    const auto placements = [](const std::string& json) {
        std::vector<std::string> names;
        // The cast matters because isspace is undefined for negative char values, which UTF-8
        // bytes can be.
        const auto skipSpace = [&](size_t i) { while (i < json.size() && std::isspace((unsigned char)json[i])) ++i; return i; };
        for (size_t at = json.find("\"prefab\""); at != std::string::npos; at = json.find("\"prefab\"", at + 1)) {
            // The quoted word is 8 characters long, so at + 8 is just past its closing quote. From
            // "prefab": "Lock" the scan skips to the colon, then to the opening quote, and takes
            // Lock. Where the word is not followed by a colon and a string, the search moves on.
            size_t i = skipSpace(at + 8);
            if (i >= json.size() || json[i] != ':') continue;
            i = skipSpace(i + 1);
            if (i >= json.size() || json[i] != '"') continue;
            const size_t end = json.find('"', i + 1);
            if (end != std::string::npos) names.push_back(json.substr(i + 1, end - i - 1));
        }
        return names;
    };
    for (const char* folder : {"scenes", "prefabs"})
        for (const auto& entry : fs::directory_iterator(engine::AssetPath(folder)))
            if (entry.path().extension() == ".json" && entry.path().stem() != "build") {
                // A template without texts may need the scene around it; it has nothing to check.
                std::string json;
                ASSERT_TRUE(engine::ReadTextFile(entry.path().string(), json));
                // Done for every file, even a prefab without texts that is not kept below, since
                // it may still place one that has them.
                for (auto& name : placements(json)) placed.insert(name);
                const bool prefab = std::string(folder) == "prefabs";
                // Scenes are kept whether or not they mention a Text, as their texts can come from
                // the templates they place.
                if (!prefab || json.find("\"Text\"") != std::string::npos)
                    files.emplace_back(entry.path(), prefab);
            }
    // A placed template may name objects of the scene around it, so alone it would not load.
    std::erase_if(files, [&](const auto& f) { return f.second && placed.count(f.first.stem().string()) > 0; });
    // Directory order is unspecified. Sorting keeps the report the same from run to run, including
    // which box a shared fault is listed under.
    std::sort(files.begin(), files.end());
    ASSERT_GT(files.size(), 60u);  // every level includes the level template

    std::map<std::string, std::vector<std::string>> faults;  // by box
    std::set<std::string> checked;  // one request laid out once, however many scenes share it
    int boxes = 0, layouts = 0;

    for (const auto& [file, prefab] : files) {
        SCOPED_TRACE(file.string());
        ASSERT_TRUE(Open(file, prefab)) << file;
        // What the player types into a field is theirs, not ours to fit; its placeholder is.
        std::set<const engine::Text*> typed;
        // Gathered before the list of texts, which leaves these out.
        for (engine::Scene* scene : World::Instance().scenes())
            for (const auto& object : scene->objects())
                for (engine::InputField* field : object->GetComponents<engine::InputField>())
                    typed.insert(field->textComponent.Get());
        std::vector<Box> texts;
        for (engine::Scene* scene : World::Instance().scenes())
            for (const auto& object : scene->objects())
                for (engine::Text* text : object->GetComponents<engine::Text>())
                    if (!typed.contains(text)) texts.push_back({file.filename().string() + " " + PathOf(*object), text});
        boxes += int(texts.size());

        for (const auto& info : Amberlane::kLanguages) {
            // Has to come before TextsOf, which reads the words and the font for the current
            // language.
            ASSERT_TRUE(TermTable::Instance().SetLanguageCode(info.code));
            for (const Box& box : texts) {
                std::vector<std::string> shown;
                if (!TextsOf(*box.text, shown)) {
                    faults[box.where].push_back("nothing says what this text shows; name it in FilledTexts");
                    continue;
                }
                // Read after TextsOf, because that call may have changed the font.
                const auto& chain = fonts.Chain(box.text->font);
                for (const ScreenSize size : kSizes) {
                    // Set before the node is looked up, since the rect is wanted in pixels of this
                    // screen size.
                    engine::Screen::width = size.width;
                    engine::Screen::height = size.height;
                    const auto node = engine::UiNodeOf(box.text->gameObject());
                    if (!node) {
                        faults[box.where].push_back("not under a canvas");
                        // Leaves the size loop, as a missing canvas would be missing at the other
                        // size too.
                        break;
                    }
                    const engine::Rect rect = node->ScreenRect();
                    for (const std::string& words : shown) {
                        // Overwriting is harmless: keyed and filled boxes get their words anew for
                        // each language, and a box written in the scene has only this one text.
                        box.text->text = words;
                        // The scale's absolute value is used so that a mirrored box still gets a
                        // positive text size.
                        const engine::TextStyle style = box.text->StyleFor({rect.w, rect.h}, std::abs(node->scale.y));
                        std::ostringstream request;
                        // The request joins the words with the style values that shape the layout.
                        // The control character keeps the words from running into the numbers.
                        request << words << '\x1f' << style.font << ' ' << style.sizePx << ' ' << style.minSizePx << ' '
                                << style.maxWidthPx << ' ' << style.boxWidthPx << ' ' << style.boxHeightPx << ' '
                                << style.lineSpacing;
                        // A repeat is skipped, so a fault shared by several boxes is listed under
                        // the first one only. The same words in another font, size or box make a
                        // new request.
                        if (!checked.insert(request.str()).second) continue;
                        ++layouts;
                        const std::string where = std::string(info.code) + " " + std::to_string(size.height) +
                                                  "p \"" + words + "\"";
                        for (char32_t cp : engine::DecodeUtf8(words)) {
                            // Line breaks and spaces draw nothing, so they need no glyph.
                            if (cp == U'\n' || engine::IsSpace(cp)) continue;
                            bool provided = false;
                            // One face of the chain is enough, since the later ones stand in for
                            // what the first lacks.
                            for (int face : chain) provided = provided || fonts.Provides(face, cp);
                            if (!provided) faults[box.where].push_back(where + ": no glyph for U+" + std::to_string(unsigned(cp)));
                        }
                        const engine::TextLayout layout = renderer.Layout(words, style);
                        // A layout that exactly fills its box passes. Truncation is tested on its
                        // own because a text that was cut can still measure within the box.
                        if (layout.truncated || layout.width > style.boxWidthPx || layout.height > style.boxHeightPx)
                            faults[box.where].push_back(where + ": " + std::to_string(layout.lines.size()) + " lines, " +
                                  std::to_string(layout.width) + "x" + std::to_string(layout.height) + " px at " +
                                  std::to_string(layout.sizePx) + " px in a box of " + std::to_string(style.boxWidthPx) +
                                  "x" + std::to_string(style.boxHeightPx));
                    }
                }
            }
        }

        // Texts side by side must not share any of their boxes.
        for (const ScreenSize size : kSizes) {
            // This pass compares the boxes themselves, not the words in them, so it runs once per
            // size and not once per language.
            engine::Screen::width = size.width;
            engine::Screen::height = size.height;
            for (size_t i = 0; i < texts.size(); ++i)
                for (size_t j = i + 1; j < texts.size(); ++j) {
                    const engine::Transform* parent = texts[i].text->transform().parent();
                    // Only children of one parent are compared; texts in different panels may lie
                    // over each other.
                    if (!parent || parent != texts[j].text->transform().parent()) continue;
                    const auto a = engine::UiNodeOf(texts[i].text->gameObject());
                    const auto b = engine::UiNodeOf(texts[j].text->gameObject());
                    if (!a || !b) continue;
                    const engine::Rect both = engine::Intersect(a->ScreenRect(), b->ScreenRect());
                    // Both sides must exceed half a pixel, so boxes that merely touch or differ by
                    // rounding pass. A shared strip of 200 x 0.3 px is no overlap.
                    if (both.w > 0.5f && both.h > 0.5f)
                        faults[texts[i].where].push_back("overlaps " + texts[j].where + " by " + std::to_string(int(both.w)) +
                              "x" + std::to_string(int(both.h)) + " px at " + std::to_string(size.height) + "p");
                }
        }
    }
    // These lower bounds keep the test from passing because it found nothing to check. The second
    // counts distinct requests, not repeats.
    EXPECT_GT(boxes, 100);
    EXPECT_GT(layouts, 2000);
    std::string listed;
    for (const auto& [where, found] : faults) {
        listed += "\n" + where + ": " + std::to_string(found.size()) + " faults, e.g.";
        // Three examples for each box keep the message readable, since one bad box can fail in
        // many languages and at both sizes.
        for (size_t i = 0; i < found.size() && i < 3; ++i) listed += "\n    " + found[i];
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " text boxes don't fit:" << listed;
}

}  // namespace
