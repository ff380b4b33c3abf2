/*
 * Turns script text into the command lists of a Script, one line at a time. ParseScript cuts out a
 * line, SplitWords breaks it into words, Usage tells whether the command exists and what its form
 * is, and LineReader fills a ScriptCommand from the words. ParseScript then checks what depends on
 * other lines, the order of frame numbers and the place of pref and save, and files the command
 * under preload or commands. A refused line adds an error and parsing goes on, so one pass reports
 * the problems of the whole script.
 */
#include "engine/automation/Script.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>

#include "engine/automation/ValueText.h"
#include "engine/base/Assets.h"
#include "engine/base/JsonReader.h"

namespace engine {

namespace {

using Op = ScriptCommand::Op;

// The quoted mark has to travel with the text: Keyword, Number, Seed and BoundedNumber refuse
// quoted words, which is what lets an object be called "world" or "10".
struct Word {
    std::string text;
    bool quoted = false;
    // For a quoted word this is the offset of the opening quote, so text taken from here with Rest
    // still has its quotes.
    size_t begin = 0;  // offset in the line
};

// Splits on blanks; "double quoted" words keep their blanks (\" and \\ inside).
bool SplitWords(std::string_view line, std::vector<Word>& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace((unsigned char)line[i])) ++i;
        // Blanks at the end of the line bring the loop here with nothing left; without this test
        // an empty word would be added.
        if (i >= line.size()) break;
        Word w;
        w.begin = i;
        // A quote opens a quoted word only where a word starts. In ab"c d" it is an ordinary
        // character, giving the two words ab"c and d", while "a"b gives a and b because the
        // closing quote ends the word without a blank.
        if (line[i] == '"') {
            w.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') { closed = true; break; }
                // A backslash before any other character stays in the text, so "a\b" is read as
                // the three characters a\b.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) w.text += line[i++];
                else w.text += c;
            }
            if (!closed) {
                error = "a quote that is never closed";
                return false;
            }
        } else {
            while (i < line.size() && !std::isspace((unsigned char)line[i])) w.text += line[i++];
        }
        // An empty pair of quotes arrives here as a quoted word with empty text; Name and Target
        // refuse it later.
        out.push_back(std::move(w));
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace((unsigned char)s.front())) s.remove_prefix(1);
    while (!s.empty() && std::isspace((unsigned char)s.back())) s.remove_suffix(1);
    return s;
}

// Takes the word only when strtof reads it to its end: 1.5 and 1e3 pass, 1.5s stops at the s, 1e99
// sets errno and nan fails isfinite. On failure out keeps its value.
bool Number(const Word& w, float& out) {
    if (w.quoted || w.text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(w.text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool Seed(const Word& w, uint32_t& out) {
    // strtoull itself would take a sign and wrap a negative number round into the unsigned range,
    // so the first character must be a digit.
    if (w.quoted || w.text.empty() || !std::isdigit((unsigned char)w.text[0])) return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long long n = std::strtoull(w.text.c_str(), &end, 10);
    // The largest seed is 4294967295, the most a uint32_t holds; 4294967296 is refused here
    // instead of being cut to 0 by the cast.
    if (errno != 0 || *end != '\0' || n > 0xffffffffull) return false;
    out = uint32_t(n);
    return true;
}

// A whole number from 0 to max, digits only.
bool BoundedNumber(const Word& w, long long max, long long& out) {
    // With a digit in front the result can't be negative, which is why only the upper limit is
    // tested below. A number too long for long long is caught through errno.
    if (w.quoted || w.text.empty() || !std::isdigit((unsigned char)w.text[0])) return false;
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(w.text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || n > max) return false;
    out = n;
    return true;
}

bool Count(const Word& w, long long& out) { return BoundedNumber(w, kMaxScriptCount, out); }

bool Keyword(const Word& w, std::string_view k) { return !w.quoted && w.text == k; }

// Serves both directions, KeyByName for reading and ScriptKeyName for writing, so a key added here
// is known to both. The list in Usage is separate text and has to be extended by hand.
constexpr std::pair<const char*, engine::Key> kKeys[] = {
    {"escape", engine::Key::Escape}, {"f10", engine::Key::F10},     {"f11", engine::Key::F11},
    {"enter", engine::Key::Enter},   {"space", engine::Key::Space}, {"left", engine::Key::Left},
    {"right", engine::Key::Right},   {"up", engine::Key::Up},       {"down", engine::Key::Down},
};

bool KeyByName(std::string_view name, engine::Key& out) {
    for (auto& [n, k] : kKeys)
        if (name == n) { out = k; return true; }
    return false;
}

bool FrameNumber(const Word& w, long long& out) { return BoundedNumber(w, kMaxScriptFrame, out); }

// Reads the words of one line into a command; false when they don't fit its form.
class LineReader {
public:
    // Keeps only a view of the line, so the text must outlive the reader. It must also be the same
    // line SplitWords was given, since the words' begin offsets index into it.
    LineReader(std::string_view line, std::vector<Word> words) : line_(line), w_(std::move(words)) {}

    // Picks the form by the first word, then checks the rest from left to right, with helpers that
    // move `at` past what they took; End at the close refuses leftover words. On false the command
    // may be half filled, so the caller has to drop it. There must be at least one word, and a
    // quoted first word has to be turned away beforehand, as its quotes aren't looked at here.
    bool Read(ScriptCommand& c) {
        const std::string& head = w_[0].text;
        size_t at = 1;
        if (head == "wait") {
            c.op = Op::Wait;
            return Seconds(1, c.seconds) && End(2);
        }
        if (head == "until") return Until(c);
        if (head == "tap") {
            c.op = Op::Tap;
            return Name(1, c) && End(2);
        }
        if (head == "tap-world") {
            c.op = Op::TapWorld;
            // Relies on && running left to right: End sees `at` after WorldPoint has moved it past
            // the two numbers.
            return WorldPoint(at, c) && End(at);
        }
        if (head == "press") {
            c.op = Op::Press;
            return Target(at, c) && End(at);
        }
        if (head == "move") {
            c.op = Op::Move;
            return Target(at, c) && Over(at, c) && End(at);
        }
        if (head == "release") {
            c.op = Op::Release;
            // Let go at a point (the pointer moves there on the same frame); no object names,
            // so a stray word stays a mistake.
            return End(1) || ((Keyword(w_[1], "world") || Keyword(w_[1], "screen")) && Target(at, c) && End(at));
        }
        if (head == "drag") {
            c.op = Op::Drag;
            // The first target is taken before `to` is looked for, so an object may itself be
            // named to: in `drag to to Box` the first one is the object and the second the
            // keyword.
            if (!Target(at, c) || at >= w_.size() || !Keyword(w_[at], "to")) return false;
            ++at;
            return Target(at, c) && Over(at, c) && End(at);
        }
        if (head == "hold") {
            c.op = Op::Hold;
            // Seconds doesn't move `at`, hence End(at + 1). For `hold Box 2`, Target leaves `at`
            // at 2, the time is word 2 and the line must have 3 words.
            return Target(at, c) && Seconds(at, c.seconds) && End(at + 1);
        }
        if (head == "key") {
            c.op = Op::Key;
            // Both stays in place for the two-word form. A third word other than down or up falls
            // through to End(2), which fails.
            if (w_.size() == 3 && Keyword(w_[2], "down")) c.edge = ScriptCommand::KeyEdge::Down;
            else if (w_.size() == 3 && Keyword(w_[2], "up")) c.edge = ScriptCommand::KeyEdge::Up;
            else if (!End(2)) return false;
            return !w_[1].quoted && KeyByName(w_[1].text, c.key);
        }
        if (head == "frame") {
            c.op = Op::Frame;
            // End comes first because it proves that w_[1] exists.
            return End(2) && FrameNumber(w_[1], c.frame);
        }
        if (head == "expect") return Expect(c);
        if (head == "screenshot") {
            c.op = Op::Screenshot;
            return Name(1, c) && End(2);
        }
        if (head == "seed") {
            c.op = Op::Seed;
            return End(2) && Seed(w_[1], c.seed);
        }
        if (head == "pref" || head == "save") {
            c.op = head == "pref" ? Op::SetPref : Op::SetSave;
            // There is no End here: the value is the rest of the line, so `pref title Big Red Box`
            // stores a value of three words.
            return Name(1, c) && Value(2, c);
        }
        return false;
    }

private:
    bool End(size_t count) const { return w_.size() == count; }
    // Quoted and plain words both serve as names, but not an empty one. Names are appended in
    // reading order, and the runner picks them by that index.
    bool Name(size_t at, ScriptCommand& c) {
        if (at >= w_.size() || w_[at].text.empty()) return false;
        c.words.push_back(w_[at].text);
        return true;
    }
    bool Seconds(size_t at, float& out) {
        if (at >= w_.size() || !Number(w_[at], out) || out < 0) return false;
        // Exactly 86400 is still accepted. The message goes to problem_ because the form of the
        // line is right and the usage text would not explain the refusal.
        if (out > kMaxScriptSeconds) {
            problem_ = fmt::format("\"{}\" seconds is longer than a line may last ({} s)", w_[at].text,
                                   kMaxScriptSeconds);
            return false;
        }
        return true;
    }
    bool WorldPoint(size_t& at, ScriptCommand& c) {
        float x = 0, y = 0;
        // Testing for the second number's index covers both words, as `at` is the lower one.
        if (at + 1 >= w_.size() || !Number(w_[at], x) || !Number(w_[at + 1], y)) return false;
        c.targets.emplace_back(Vec2{x, y});
        at += 2;
        return true;
    }
    bool ScreenPoint(size_t& at, ScriptCommand& c) {
        float x = 0, y = 0;
        if (at + 1 >= w_.size() || !Number(w_[at], x) || !Number(w_[at + 1], y)) return false;
        c.targets.push_back(PointerTarget::Screen({x, y}));
        at += 2;
        return true;
    }
    // PATH, world X Y or screen X Y.
    bool Target(size_t& at, ScriptCommand& c) {
        if (at >= w_.size()) return false;
        // Once the keyword is seen there is no way back to an object name: `press world` without
        // numbers is refused, and an object of that name has to be written in quotes.
        if (Keyword(w_[at], "world")) {
            ++at;
            return WorldPoint(at, c);
        }
        if (Keyword(w_[at], "screen")) {
            ++at;
            return ScreenPoint(at, c);
        }
        if (w_[at].text.empty()) return false;
        c.targets.emplace_back(w_[at].text);
        ++at;
        return true;
    }
    // [over S]
    bool Over(size_t& at, ScriptCommand& c) {
        // When the word is missing, seconds stays -1 and `at` stays put, so a stray word is left
        // for End to refuse. PlaysInOneFrame depends on that -1 to tell a plain move from a timed
        // one.
        if (at < w_.size() && Keyword(w_[at], "over")) {
            if (!Seconds(at + 1, c.seconds)) return false;
            at += 2;
        }
        return true;
    }
    // [within S]
    bool Within(size_t at, ScriptCommand& c) {
        // Leaves seconds at -1 when no limit is given, which the runner passes on as it is. The
        // caller must have checked that the line has at least `at` words.
        if (at == w_.size()) return true;
        return Keyword(w_[at], "within") && Seconds(at + 1, c.seconds) && End(at + 2);
    }
    // The rest of the line from word `at`, as written.
    std::string Rest(size_t at) const { return std::string(Trim(line_.substr(w_[at].begin))); }
    // A text to look for: one quoted word is taken without its quotes; otherwise the rest as written.
    std::string Text(size_t at) const { return w_.size() == at + 1 && w_[at].quoted ? w_[at].text : Rest(at); }
    bool Value(size_t at, ScriptCommand& c) {
        if (at >= w_.size()) return false;
        // Rest is used instead of the word's text, so ValueFromText gets the quotes too, if the
        // value was written with them.
        c.value = ValueFromText(Rest(at));
        return true;
    }
    bool Until(ScriptCommand& c) {
        if (w_.size() < 3) return false;
        if (Keyword(w_[1], "scene")) c.op = Op::UntilScene;
        else if (Keyword(w_[1], "active")) c.op = Op::UntilActive;
        else return false;
        return Name(2, c) && Within(3, c);
    }
    bool Expect(ScriptCommand& c) {
        if (w_.size() < 3 || w_[1].quoted) return false;
        const std::string& what = w_[1].text;
        if (what == "scene" || what == "sound" || what == "music") {
            c.op = what == "scene" ? Op::ExpectScene : what == "sound" ? Op::ExpectSound : Op::ExpectMusic;
            return Name(2, c) && End(3);
        }
        if (what == "active") {
            c.op = Op::ExpectActive;
            // Name and End together prove there are exactly four words before w_[3] is read.
            if (!Name(2, c) || !End(4)) return false;
            if (Keyword(w_[3], "true")) c.flag = true;
            else if (Keyword(w_[3], "false")) c.flag = false;
            else return false;
            return true;
        }
        if (what == "pref" || what == "save") {
            c.op = what == "pref" ? Op::ExpectPref : Op::ExpectSave;
            return Name(2, c) && Value(3, c);
        }
        if (what == "log") {
            c.op = Op::ExpectLog;
            // For `expect log "a b"` the text is a b; for `expect log "a" b` it is the rest as
            // written, quotes included. An empty text is refused below.
            c.words.push_back(Text(2));
            return !c.words.back().empty();
        }
        if (what == "errors") {
            c.op = Op::ExpectErrors;
            return End(3) && Count(w_[2], c.count);
        }
        if (what == "lines") {
            c.op = Op::ExpectLines;
            if (w_.size() < 5 || !Name(2, c) || !Count(w_[3], c.count)) return false;
            // Checked while parsing, so a path outside the folder refuses the script before the
            // game starts.
            if (!IsInsideAssets(c.words[0])) {
                problem_ = fmt::format("\"{}\" is not a file inside the data folder", c.words[0]);
                return false;
            }
            c.words.push_back(Text(4));
            return !c.words.back().empty();
        }
        if (what == "field") {
            c.op = Op::ExpectField;
            // The names become words[0] to words[2]: path, component, field. The value starts at
            // word 5 and may hold blanks.
            if (w_.size() < 6 || !Name(2, c) || !Name(3, c) || !Name(4, c)) return false;
            // Because Rest keeps quotes, 3 reads as a JSON number and "3" as a JSON text.
            const std::string value = Rest(5);
            // JSON when it reads as JSON (numbers, true, [1, 2], "text"), else plain text.
            if (std::string notJson; !ParseJson(value, c.json, notJson)) c.json = value;
            return true;
        }
        return false;
    }

public:
    // A specific reason the line was refused, when there is one beyond its form.
    std::string problem_;

private:
    std::string_view line_;
    std::vector<Word> w_;
};

// Doubles as the list of known commands: null makes ParseScript report an unknown command without
// trying LineReader, so a command added to Read needs an entry here too. The caller puts quotes
// around the result, which is why the `until` text closes and reopens them around its "or".
const char* Usage(std::string_view head, std::string_view second) {
    if (head == "wait") return "wait S";
    if (head == "until") return "until scene NAME [within S]\" or \"until active PATH [within S]";
    if (head == "tap") return "tap PATH";
    if (head == "tap-world") return "tap-world X Y";
    if (head == "press") return "press PATH|world X Y|screen X Y";
    if (head == "move") return "move PATH|world X Y|screen X Y [over S]";
    if (head == "release") return "release [world X Y|screen X Y]";
    if (head == "drag") return "drag PATH|world X Y|screen X Y to PATH|world X Y|screen X Y [over S]";
    if (head == "hold") return "hold PATH|world X Y|screen X Y S";
    if (head == "key") return "key escape|f10|f11|enter|space|left|right|up|down [down|up]";
    if (head == "frame") return "frame N (a whole number of frames, at most 1000000000)";
    if (head == "screenshot") return "screenshot FILE";
    if (head == "seed") return "seed N";
    if (head == "pref") return "pref KEY VALUE";
    if (head == "save") return "save KEY VALUE";
    if (head == "expect") {
        if (second == "scene") return "expect scene NAME";
        if (second == "active") return "expect active PATH true|false";
        if (second == "pref") return "expect pref KEY VALUE";
        if (second == "save") return "expect save KEY VALUE";
        if (second == "log") return "expect log TEXT";
        if (second == "field") return "expect field PATH COMPONENT FIELD VALUE";
        if (second == "sound") return "expect sound ID";
        if (second == "music") return "expect music ID";
        if (second == "errors") return "expect errors N";
        if (second == "lines") return "expect lines FILE N TEXT";
        return "expect scene|active|pref|save|log|field|sound|music|errors|lines ...";
    }
    return nullptr;
}

}  // namespace

Script ParseScript(std::string_view text, std::vector<std::string>& errors) {
    Script script;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int number = 0;
    long long lastFrame = 0;
    size_t pos = 0;
    // The test is <= so that text without a final newline, or with one, ends cleanly. For "wait
    // 1\n" the size is 7: the first line sets pos to 7, the second is empty and sets it to 8, and
    // the loop stops.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string_view trimmed = Trim(line);
        // Only a # that starts the line makes a comment; later it is part of a word. Past this
        // point the line has something other than blanks, so SplitWords yields at least one word
        // and words[0] is valid.
        if (trimmed.empty() || trimmed.front() == '#') continue;

        auto error = [&](const std::string& message) {
            errors.push_back(fmt::format("script:{}: {}", number, message));
        };
        std::vector<Word> words;
        std::string splitError;
        if (!SplitWords(line, words, splitError)) {
            error(splitError);
            continue;
        }
        // Copies, because the words are moved into the reader below while head and usage are still
        // needed for messages. A quoted first word becomes an empty head, which Usage doesn't
        // know.
        const std::string head = words[0].quoted ? std::string() : words[0].text;
        const std::string second = words.size() > 1 && !words[1].quoted ? words[1].text : std::string();
        const char* usage = Usage(head, second);
        if (!usage) {
            error(fmt::format("unknown command \"{}\"", words[0].text));
            continue;
        }
        ScriptCommand c;
        c.line = number;
        LineReader reader(line, std::move(words));
        if (!reader.Read(c)) {
            error(!reader.problem_.empty() ? reader.problem_
                                           : fmt::format("expected \"{}\", saw \"{}\"", usage, trimmed));
            continue;
        }
        if (c.op == Op::Frame) {
            // Equal numbers are accepted. A refused line doesn't change lastFrame, so after frame
            // 20 both frame 10 and frame 15 are reported.
            if (c.frame < lastFrame) {
                error(fmt::format("frame {} comes after frame {}: frame lines must count up", c.frame, lastFrame));
                continue;
            }
            lastFrame = c.frame;
        }
        if (c.op == Op::SetPref || c.op == Op::SetSave) {
            // Only accepted commands count, so a mistyped line above a pref line doesn't bring a
            // second error here.
            if (!script.commands.empty()) {
                error(fmt::format("\"{}\" must come before every other command (it is applied before the game starts)",
                                  head));
                continue;
            }
            script.preload.push_back(std::move(c));
        } else {
            script.commands.push_back(std::move(c));
        }
    }
    return script;
}

bool PlaysInOneFrame(const ScriptCommand& c) {
    switch (c.op) {
        case Op::Press:
        case Op::Release: return true;
        // `move Box` has seconds at -1 and counts; `move Box over 0` has 0 and doesn't, so it ends
        // the group of lines sharing a frame.
        case Op::Move: return c.seconds < 0;
        case Op::Key: return c.edge != ScriptCommand::KeyEdge::Both;
        default: return false;
    }
}

// The name returned is a string literal from kKeys, so it stays valid and must not be freed.
const char* ScriptKeyName(engine::Key key) {
    for (auto& [n, k] : kKeys)
        if (k == key) return n;
    return nullptr;
}

}  // namespace engine
