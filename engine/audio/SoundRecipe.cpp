/*
 * Parses the JSON text of a sound recipe into a SoundRecipe and refuses anything unknown, missing
 * or out of range. SoundRecipe::parse checks the top-level keys, then calls one parser per nested
 * object; these use the small field readers, which check type and range and supply defaults. A
 * path such as "music.patterns.lead.steps" is passed down all the way, so that the
 * SoundRecipeError thrown by fail names the exact spot. The first problem ends the parse.
 * Curve::at, noteNumber and totalBars at the end work on plain values and need no JSON.
 */
#include "engine/audio/SoundRecipe.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "engine/audio/SoundRecipeError.hpp"
#include "engine/core/JsonReader.hpp"

namespace engine {

namespace {

using json = nlohmann::json;

// Marked noreturn because callers go straight on to use the value they have just checked.
[[noreturn]] void fail(const std::string& path, const std::string& problem) {
    throw SoundRecipeError(path, problem);
}

// An empty path is the root, so a top-level key comes out as "layers" and not ".layers"; one level
// down it is "music.tempo".
std::string member(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string element(const std::string& path, std::size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

std::string found(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "true/false";
        case json::value_t::string:
            return "text";
        case json::value_t::array:
            return "a list";
        case json::value_t::object:
            return "an object";
        // Signed, unsigned and floating-point numbers are separate types in the JSON library and
        // all land here.
        default:
            return "a number";
    }
}

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

void expectObject(const json& j, const std::string& path) {
    if (!j.is_object()) fail(path, "expected an object, found " + found(j));
}

// Every object may carry a "comment"; any other key outside `known` is refused.
void checkKeys(const json& j, const std::string& path, std::initializer_list<std::string_view> known) {
    // Also guards the callers: find on a value that is not an object just reports the key as
    // absent, so a wrong type would otherwise pass as an object full of defaults.
    expectObject(j, path);
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        if (key == "comment") continue;
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        std::string list;
        for (auto k : known)
            list += (list.empty() ? "" : ", ") + std::string(k);
        fail(member(path, key), "unknown field (known here: " + list + ")");
    }
}

// Both ends are included unless aboveLo is set: {0.0, 50.0} accepts 0, while {0.0, 50.0, true}
// starts just above it.
struct Range {
    double lo;
    double hi;
    bool aboveLo = false;  // lo itself is not allowed
};

void checkRange(double v, Range r, const std::string& path) {
    bool low = r.aboveLo ? v <= r.lo : v < r.lo;
    // NaN compares false with both limits, so isfinite is the test that refuses it.
    if (low || v > r.hi || !std::isfinite(v))
        fail(path, "value " + number(v) + " must be " + (r.aboveLo ? "above " : "at least ") + number(r.lo) +
                       " and at most " + number(r.hi));
}

double numberValue(const json& v, const std::string& path, Range r) {
    if (!v.is_number()) fail(path, "expected a number, found " + found(v));
    double d = v.get<double>();
    checkRange(d, r, path);
    return d;
}

// The fallback is returned without a range check. Callers may therefore pass one outside the
// range, as the 0.0 for "duration", when they have made sure that the key is present.
double numberField(const json& j, std::string_view key, const std::string& path, double fallback, Range r) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    return numberValue(*it, member(path, key), r);
}

long long integerField(const json& j, std::string_view key, const std::string& path, long long fallback,
                       long long lo, long long hi) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    std::string p = member(path, key);
    auto checked = JsonReader::toInt<long long>(*it);
    if (!checked) fail(p, "expected a whole number, found " + found(*it));
    long long v = *checked;
    // Checked as long long, before the caller narrows the value to int or uint32_t, so those casts
    // lose nothing.
    if (v < lo || v > hi)
        fail(p, "value " + std::to_string(v) + " must be from " + std::to_string(lo) + " to " +
                    std::to_string(hi));
    return v;
}

bool boolField(const json& j, std::string_view key, const std::string& path, bool fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_boolean()) fail(member(path, key), "expected true or false, found " + found(*it));
    return it->get<bool>();
}

std::optional<std::string> textField(const json& j, std::string_view key, const std::string& path) {
    auto it = j.find(key);
    if (it == j.end()) return std::nullopt;
    if (!it->is_string()) fail(member(path, key), "expected text, found " + found(*it));
    return it->get<std::string>();
}

// The pointer leads into j and is valid only as long as j is. Null means the key is absent; an
// empty list gives a non-null pointer, and callers that need entries test for that themselves.
const json* listField(const json& j, std::string_view key, const std::string& path) {
    auto it = j.find(key);
    if (it == j.end()) return nullptr;
    if (!it->is_array()) fail(member(path, key), "expected a list, found " + found(*it));
    return &*it;
}

// A number, or a list of [seconds, value] points in time order.
SoundRecipe::Curve curveField(const json& j, std::string_view key, const std::string& path, Range r,
                              bool exponential) {
    SoundRecipe::Curve c;
    c.exponential = exponential;
    auto it = j.find(key);
    // An absent key gives a curve without points. Callers for whom it is required test empty() and
    // fail with their own message.
    if (it == j.end()) return c;
    std::string p = member(path, key);
    if (it->is_number()) {
        // A plain number becomes a single point, which Curve::at returns for every time.
        c.points.push_back({0.0, numberValue(*it, p, r)});
        return c;
    }
    if (!it->is_array() || it->empty())
        fail(p, "expected a number or a list of [seconds, value] points, found " + found(*it));
    for (std::size_t i = 0; i < it->size(); ++i) {
        const json& point = (*it)[i];
        std::string pp = element(p, i);
        if (!point.is_array() || point.size() != 2)
            fail(pp, "expected a [seconds, value] point, found " + found(point));
        double t = numberValue(point[0], pp, {0.0, 600.0});
        // Equal times are allowed and make a jump: with [0, 100], [1, 200], [1, 400] the curve
        // climbs towards 200 and is 400 from t = 1 on.
        if (!c.points.empty() && t < c.points.back().first) fail(pp, "points must be in time order");
        c.points.push_back({t, numberValue(point[1], pp, r)});
    }
    return c;
}

// An FNV-1a hash of the path, used as the default seed. It depends on nothing else, so a recipe
// gives the same seeds on each parse, but moving a layer within its list changes its path and with
// it the default seed. The multiplication is meant to wrap, which unsigned arithmetic allows.
std::uint32_t pathSeed(const std::string& path) {
    std::uint32_t h = 2166136261u;
    for (unsigned char ch : path)
        h = (h ^ ch) * 16777619u;
    return h;
}

SoundRecipe::Filter parseFilter(const json& j, const std::string& path) {
    checkKeys(j, path, {"type", "cutoff", "q", "poles"});
    SoundRecipe::Filter f;
    auto type = textField(j, "type", path);
    if (!type) fail(member(path, "type"), "missing (lowpass, highpass or bandpass)");
    if (*type == "lowpass")
        f.type = SoundRecipe::FilterType::LowPass;
    else if (*type == "highpass")
        f.type = SoundRecipe::FilterType::HighPass;
    else if (*type == "bandpass")
        f.type = SoundRecipe::FilterType::BandPass;
    else
        fail(member(path, "type"), "unknown filter '" + *type + "' (lowpass, highpass, bandpass)");
    f.poles = int(integerField(j, "poles", path, 2, 1, 2));
    // poles defaults to 2, so this fails only when a band-pass filter asks for 1 explicitly.
    if (f.type == SoundRecipe::FilterType::BandPass && f.poles != 2)
        fail(member(path, "poles"), "a band-pass filter needs 2 poles");
    // The cutoff moves exponentially between points, which needs values above 0; the open lower
    // end of the range sees to that.
    f.cutoff = curveField(j, "cutoff", path, {0.0, 22050.0, true}, true);
    if (f.cutoff.empty()) fail(member(path, "cutoff"), "missing (Hz)");
    f.q = numberField(j, "q", path, f.q, {0.0, 50.0, true});
    return f;
}

std::vector<SoundRecipe::Filter> parseFilters(const json& j, const std::string& path) {
    std::vector<SoundRecipe::Filter> out;
    const json* list = listField(j, "filters", path);
    if (!list) return out;
    for (std::size_t i = 0; i < list->size(); ++i)
        out.push_back(parseFilter((*list)[i], element(member(path, "filters"), i)));
    return out;
}

// Reads one layer, either from the top level or from an instrument. With inInstrument set, a
// missing freq is accepted, and "duration" and "repeat" are refused because the note decides them.
// The wave has to be known before the freq and fm checks, since noise may go without a frequency
// and fm works on a sine only.
SoundRecipe::Layer parseLayer(const json& j, const std::string& path, bool inInstrument) {
    checkKeys(j, path, {"osc",  "freq",    "ratio",  "detune",  "start",   "duration", "repeat",
                        "gain", "pan",     "env",    "filters", "vibrato", "tremolo",  "fm",
                        "duty", "accents", "jitter", "drive",   "send",    "seed",     "unison"});
    SoundRecipe::Layer L;
    auto osc = textField(j, "osc", path);
    if (!osc) fail(member(path, "osc"), "missing (sine, square, saw, triangle or noise)");
    if (*osc == "sine")
        L.wave = SoundRecipe::Wave::Sine;
    else if (*osc == "square")
        L.wave = SoundRecipe::Wave::Square;
    else if (*osc == "saw")
        L.wave = SoundRecipe::Wave::Saw;
    else if (*osc == "triangle")
        L.wave = SoundRecipe::Wave::Triangle;
    else if (*osc == "noise")
        L.wave = SoundRecipe::Wave::Noise;
    else
        fail(member(path, "osc"), "unknown oscillator '" + *osc + "' (sine, square, saw, triangle, noise)");

    L.freq = curveField(j, "freq", path, {0.0, 20000.0, true}, true);
    if (L.freq.empty() && !inInstrument && L.wave != SoundRecipe::Wave::Noise)
        fail(member(path, "freq"), "missing (Hz)");
    L.ratio = numberField(j, "ratio", path, 1.0, {0.0, 64.0, true});
    L.detune = numberField(j, "detune", path, 0.0, {-2400.0, 2400.0});
    L.start = numberField(j, "start", path, 0.0, {0.0, 600.0});
    if (inInstrument)
        for (const char* key : {"duration", "repeat"})
            if (j.contains(key)) fail(member(path, key), "not used in an instrument layer: the note sets it");
    // Read only when present, so that an absent duration leaves the field at its initial value
    // instead of the 0.0 passed as fallback.
    if (j.contains("duration")) L.duration = numberField(j, "duration", path, 0.0, {0.0, 600.0, true});
    if (auto it = j.find("repeat"); it != j.end()) {
        std::string p = member(path, "repeat");
        checkKeys(*it, p, {"count", "every"});
        L.repeatCount = int(integerField(*it, "count", p, 1, 1, 10000));
        // count may be left out, but there is no sensible default for the spacing, so every is
        // required.
        if (!it->contains("every")) fail(member(p, "every"), "missing (seconds)");
        L.repeatEvery = numberField(*it, "every", p, 0.0, {0.0, 600.0, true});
    }
    L.gain = numberField(j, "gain", path, 1.0, {0.0, 16.0});
    L.pan = numberField(j, "pan", path, 0.0, {-1.0, 1.0});
    if (auto it = j.find("env"); it != j.end()) {
        std::string p = member(path, "env");
        checkKeys(*it, p, {"attack", "decay", "sustain", "release"});
        // The presence of the object turns the envelope on: an empty "env" gives a 1 ms attack,
        // full sustain and a 1 ms release. The vibrato, tremolo and unison objects have defaults
        // for all their fields in the same way.
        L.hasEnv = true;
        L.env.attack = numberField(*it, "attack", p, 0.001, {0.0, 60.0});
        L.env.decay = numberField(*it, "decay", p, 0.0, {0.0, 60.0});
        L.env.sustain = numberField(*it, "sustain", p, 1.0, {0.0, 1.0});
        L.env.release = numberField(*it, "release", p, 0.001, {0.0, 60.0});
    }
    L.filters = parseFilters(j, path);
    if (auto it = j.find("vibrato"); it != j.end()) {
        std::string p = member(path, "vibrato");
        checkKeys(*it, p, {"rate", "depth"});
        L.vibratoRate = numberField(*it, "rate", p, 5.0, {0.0, 100.0, true});
        L.vibratoDepth = numberField(*it, "depth", p, 0.1, {0.0, 24.0});
    }
    if (auto it = j.find("tremolo"); it != j.end()) {
        std::string p = member(path, "tremolo");
        checkKeys(*it, p, {"rate", "depth"});
        L.tremoloRate = numberField(*it, "rate", p, 5.0, {0.0, 1000.0, true});
        L.tremoloDepth = numberField(*it, "depth", p, 0.5, {0.0, 1.0});
    }
    if (auto it = j.find("fm"); it != j.end()) {
        std::string p = member(path, "fm");
        if (L.wave != SoundRecipe::Wave::Sine) fail(p, "frequency modulation needs osc sine");
        checkKeys(*it, p, {"ratio", "index"});
        L.hasFm = true;
        L.fmRatio = numberField(*it, "ratio", p, 1.0, {0.0, 64.0, true});
        L.fmIndex = curveField(*it, "index", p, {0.0, 100.0}, false);
        if (L.fmIndex.empty()) fail(member(p, "index"), "missing (modulation depth in radians)");
    }
    L.duty = numberField(j, "duty", path, 0.5, {0.0, 1.0, true});
    // Range can leave out its lower end but not its upper one, so a duty of exactly 1 needs this
    // extra test.
    if (L.duty >= 1.0) fail(member(path, "duty"), "value must be below 1");
    if (const json* list = listField(j, "accents", path)) {
        if (list->empty()) fail(member(path, "accents"), "needs at least one gain");
        for (std::size_t i = 0; i < list->size(); ++i)
            L.accents.push_back(numberValue((*list)[i], element(member(path, "accents"), i), {0.0, 4.0}));
    }
    L.jitter = numberField(j, "jitter", path, 0.0, {0.0, 1.0});
    L.drive = numberField(j, "drive", path, 0.0, {0.0, 100.0});
    L.send = numberField(j, "send", path, 1.0, {0.0, 1.0});
    // The default comes from the layer's path, so layers without a seed normally differ from each
    // other. The limits are those of 32 unsigned bits, which is why the value is read as long long
    // and then cast.
    L.seed = std::uint32_t(integerField(j, "seed", path, pathSeed(path), 0, 4294967295LL));
    if (auto it = j.find("unison"); it != j.end()) {
        std::string p = member(path, "unison");
        checkKeys(*it, p, {"voices", "spread"});
        L.unisonVoices = int(integerField(*it, "voices", p, 2, 1, 8));
        L.unisonSpread = numberField(*it, "spread", p, 10.0, {0.0, 1200.0});
    }
    return L;
}

// A chord quality as written after the root, with its notes in semitones above that root. The
// empty name is the plain major chord.
struct ChordShape {
    std::string_view name;
    std::vector<int> intervals;
};

const std::vector<ChordShape>& chordShapes() {
    static const std::vector<ChordShape> shapes = {
        {"", {0, 4, 7}},         {"m", {0, 3, 7}},        {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}}, {"sus2", {0, 2, 7}},     {"sus4", {0, 5, 7}},  {"dim", {0, 3, 6}},
        {"aug", {0, 4, 8}},      {"6", {0, 4, 7, 9}},     {"m6", {0, 3, 7, 9}}, {"add9", {0, 4, 7, 14}},
        {"5", {0, 7}},           {"9", {0, 4, 7, 10, 14}}};
    return shapes;
}

// Reads a letter A to G and an optional # or b, and sets used to the number of characters taken;
// on failure used is left alone. The result is not wrapped into 0..11: Cb gives -1 and B# gives
// 12, so the octave sum of the callers puts Cb4 at 59, just below C4 at 60.
std::optional<int> pitchClass(std::string_view text, std::size_t& used) {
    static constexpr int kClasses[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') return std::nullopt;
    int pc = kClasses[text[0] - 'A'];
    used = 1;
    if (text.size() > 1 && (text[1] == '#' || text[1] == 'b')) {
        pc += text[1] == '#' ? 1 : -1;
        used = 2;
    }
    return pc;
}

// Exactly one digit is accepted, so trailing characters as in "A4x" make the whole note invalid.
std::optional<int> parseOctave(std::string_view text) {
    if (text.empty() || text.size() > 1 || text[0] < '0' || text[0] > '9') return std::nullopt;
    return text[0] - '0';
}

// "Am:3", "G7:2", "Bbmaj7:3": a named chord with its root in the given octave.
std::optional<std::vector<int>> chordNotes(std::string_view token) {
    // For "Bbmaj7:3" the colon is at 6, the root is 10 with used = 2, and the quality is the 4
    // characters "maj7". The notes are (3 + 1) * 12 + 10 = 58, then 62, 65 and 69. The token must
    // contain a colon, which parseStep checks before the call.
    auto colon = token.find(':');
    std::size_t used = 0;
    auto pc = pitchClass(token.substr(0, colon), used);
    auto octave = parseOctave(token.substr(colon + 1));
    if (!pc || !octave) return std::nullopt;
    std::string_view quality = token.substr(used, colon - used);
    for (const auto& shape : chordShapes()) {
        // The whole quality has to match, so "m" cannot catch "m7" and the order of the table does
        // not matter.
        if (shape.name != quality) continue;
        std::vector<int> notes;
        for (int interval : shape.intervals)
            notes.push_back((*octave + 1) * 12 + *pc + interval);
        return notes;
    }
    return std::nullopt;
}

// Turns one token into a step. A negative velocity marks a token that is not understood;
// parsePattern tests for it and reports the token with its position. The token must not be empty,
// because its last character is read. It is taken by value so that the accent mark can be cut off.
SoundRecipe::Step parseStep(std::string token) {
    using Kind = SoundRecipe::Step::Kind;
    SoundRecipe::Step s;
    if (token == ".") return s;
    if (token == "-") {
        s.kind = Kind::Tie;
        return s;
    }
    if (token == "x" || token == "X" || token == "o") {
        s.kind = Kind::Hit;
        s.velocity = token == "X" ? 1.0 : token == "o" ? 0.5 : 0.8;
        return s;
    }
    // The mark applies to the whole step and must go before the notes are read: "C4+E4!" is both
    // notes at velocity 1.0.
    if (token.back() == '!' || token.back() == '\'') {
        s.velocity = token.back() == '!' ? 1.0 : 0.5;
        token.pop_back();
    }
    s.kind = Kind::Notes;
    if (token.find(':') != std::string::npos) {
        auto notes = chordNotes(token);
        if (!notes) return {Kind::Rest, {}, -1.0};
        s.notes = *notes;
        return s;
    }
    std::size_t begin = 0;
    // The <= lets a trailing + through to one more round, where the empty note name is refused.
    // "C4+E4" gives 60, then 64 with begin at 3, and stops when begin reaches 6; "C4+" fails with
    // begin at 3.
    while (begin <= token.size()) {
        std::size_t end = token.find('+', begin);
        if (end == std::string::npos) end = token.size();
        auto n = SoundRecipe::noteNumber(std::string_view(token).substr(begin, end - begin));
        if (!n) return {Kind::Rest, {}, -1.0};
        s.notes.push_back(*n);
        begin = end + 1;
    }
    return s;
}

SoundRecipe::Instrument parseInstrument(const json& j, const std::string& path) {
    checkKeys(j, path, {"layers", "gain", "pan", "gate", "send", "note"});
    SoundRecipe::Instrument inst;
    const json* list = listField(j, "layers", path);
    if (!list || list->empty())
        fail(member(path, "layers"), "missing (an instrument needs at least one layer)");
    // Passing true selects the instrument rules of parseLayer.
    for (std::size_t i = 0; i < list->size(); ++i)
        inst.layers.push_back(parseLayer((*list)[i], element(member(path, "layers"), i), true));
    inst.gain = numberField(j, "gain", path, 1.0, {0.0, 16.0});
    inst.pan = numberField(j, "pan", path, 0.0, {-1.0, 1.0});
    inst.gate = numberField(j, "gate", path, 1.0, {0.0, 1.0, true});
    inst.send = numberField(j, "send", path, 1.0, {0.0, 1.0});
    if (auto note = textField(j, "note", path)) {
        auto n = SoundRecipe::noteNumber(*note);
        if (!n) fail(member(path, "note"), "unknown note '" + *note + "' (like A4, C#3, Bb2)");
        inst.note = *n;
    }
    return inst;
}

// music needs its instruments filled in already, since the instrument name is looked up there.
SoundRecipe::Pattern parsePattern(const json& j, const std::string& path, const SoundRecipe::Music& music) {
    checkKeys(j, path, {"instrument", "steps", "stepsPerBeat", "gain"});
    SoundRecipe::Pattern p;
    auto inst = textField(j, "instrument", path);
    if (!inst) fail(member(path, "instrument"), "missing");
    if (!music.instruments.count(*inst))
        fail(member(path, "instrument"), "unknown instrument '" + *inst + "'");
    p.instrument = *inst;
    p.stepsPerBeat = int(integerField(j, "stepsPerBeat", path, 4, 1, 16));
    p.gain = numberField(j, "gain", path, 1.0, {0.0, 16.0});
    auto steps = textField(j, "steps", path);
    if (!steps) fail(member(path, "steps"), "missing (steps such as \"x . . . A4 - . .\")");
    std::size_t pos = 0;
    while (pos < steps->size()) {
        // A bar line separates tokens just as a space does and makes no step itself: "x . | A4 -"
        // is four steps. Bars drawn in the text are thus for the reader and are not checked
        // against beatsPerBar.
        std::size_t begin = steps->find_first_not_of(" \t\n|", pos);
        if (begin == std::string::npos) break;
        std::size_t end = steps->find_first_of(" \t\n|", begin);
        if (end == std::string::npos) end = steps->size();
        std::string token = steps->substr(begin, end - begin);
        auto step = parseStep(token);
        if (step.velocity < 0.0)
            fail(member(path, "steps"),
                 "unknown step '" + token + "' (step " + std::to_string(p.steps.size() + 1) +
                     "; use . - x X o, a note like A4 or C#3!, notes joined by +, or a "
                     "chord like Am:3)");
        p.steps.push_back(std::move(step));
        pos = end;
    }
    if (p.steps.empty()) fail(member(path, "steps"), "no steps");
    return p;
}

// The order is fixed by the references: patterns name instruments and sections name patterns, so
// each group is complete before the next one is read. An unknown name is then an error here and
// not during rendering.
SoundRecipe::Music parseMusic(const json& j, const std::string& path) {
    checkKeys(j, path, {"tempo", "beatsPerBar", "swing", "key", "instruments", "patterns", "song"});
    SoundRecipe::Music m;
    m.tempo = numberField(j, "tempo", path, 120.0, {20.0, 400.0});
    m.beatsPerBar = int(integerField(j, "beatsPerBar", path, 4, 1, 16));
    m.swing = numberField(j, "swing", path, 0.0, {0.0, 0.5});
    // The key is only checked to be text; its value is not kept.
    textField(j, "key", path);

    auto instruments = j.find("instruments");
    if (instruments == j.end()) fail(member(path, "instruments"), "missing");
    expectObject(*instruments, member(path, "instruments"));
    for (const auto& item : instruments->items())
        m.instruments[item.key()] =
            parseInstrument(item.value(), member(member(path, "instruments"), item.key()));

    auto patterns = j.find("patterns");
    if (patterns == j.end()) fail(member(path, "patterns"), "missing");
    expectObject(*patterns, member(path, "patterns"));
    for (const auto& item : patterns->items())
        m.patterns[item.key()] = parsePattern(item.value(), member(member(path, "patterns"), item.key()), m);

    const json* song = listField(j, "song", path);
    if (!song || song->empty()) fail(member(path, "song"), "missing (a list of sections)");
    for (std::size_t i = 0; i < song->size(); ++i) {
        std::string p = element(member(path, "song"), i);
        const json& s = (*song)[i];
        checkKeys(s, p, {"bars", "repeat", "patterns"});
        SoundRecipe::Section section;
        section.bars = int(integerField(s, "bars", p, 1, 1, 256));
        section.repeat = int(integerField(s, "repeat", p, 1, 1, 64));
        const json* names = listField(s, "patterns", p);
        // The list has to be there but may be empty, which gives a section with no patterns.
        if (!names) fail(member(p, "patterns"), "missing");
        for (std::size_t k = 0; k < names->size(); ++k) {
            std::string pp = element(member(p, "patterns"), k);
            if (!(*names)[k].is_string()) fail(pp, "expected text, found " + found((*names)[k]));
            auto name = (*names)[k].get<std::string>();
            if (!m.patterns.count(name)) fail(pp, "unknown pattern '" + name + "'");
            section.patterns.push_back(name);
        }
        m.song.push_back(std::move(section));
    }
    return m;
}

}  // namespace

// Gives the value at time t, holding the first value before the first point and the last one after
// the last. In between it interpolates between two neighbours: halfway from 100 to 400 an
// exponential curve gives 200 and a linear one 250.
double SoundRecipe::Curve::at(double t) const {
    if (points.empty()) return 0.0;
    if (t <= points.front().first) return points.front().second;
    if (t >= points.back().first) return points.back().second;
    // Finds the first point later than t. The early returns above ensure that there is one and
    // that it has a predecessor; among points with equal times prev is the last of them.
    auto next = std::upper_bound(points.begin(), points.end(), t,
                                 [](double v, const std::pair<double, double>& p) { return v < p.first; });
    auto prev = next - 1;
    double span = next->first - prev->first;
    double u = span > 0.0 ? (t - prev->first) / span : 1.0;
    // The ratio needs two positive ends, so a segment that touches 0 falls back to a straight
    // line.
    if (exponential && prev->second > 0.0 && next->second > 0.0)
        return prev->second * std::pow(next->second / prev->second, u);
    return prev->second + (next->second - prev->second) * u;
}

int SoundRecipe::Music::totalBars() const {
    int bars = 0;
    // Repeats count in full: 4 bars played twice and then 8 bars once make 16.
    for (const auto& s : song)
        bars += s.bars * s.repeat;
    return bars;
}

// Note numbers put C4 at 60 and A4 at (4 + 1) * 12 + 9 = 69. G9 is 127, the highest accepted; G#9
// would be 128 and gives nullopt.
std::optional<int> SoundRecipe::noteNumber(std::string_view name) {
    std::size_t used = 0;
    auto pc = pitchClass(name, used);
    if (!pc) return std::nullopt;
    auto octave = parseOctave(name.substr(used));
    if (!octave) return std::nullopt;
    int n = (*octave + 1) * 12 + *pc;
    if (n < 0 || n > 127) return std::nullopt;
    return n;
}

SoundRecipe SoundRecipe::parse(std::string_view text) {
    std::string problem;
    auto parsed = JsonReader::parse(text, problem);
    // The empty path stands for the recipe as a whole, as there is no field to point at yet.
    if (!parsed) fail("", "not valid JSON: " + problem);
    json j = std::move(*parsed);
    checkKeys(j, "",
              {"length", "loop", "sampleRate", "channels", "peak", "drive", "seam", "layers", "music",
               "reverb", "filters"});
    SoundRecipe r;
    r.sampleRate = int(integerField(j, "sampleRate", "", 44100, 8000, 192000));
    r.channels = int(integerField(j, "channels", "", 1, 1, 2));
    r.loop = boolField(j, "loop", "", false);
    r.peakDb = numberField(j, "peak", "", -1.0, {-60.0, 0.0});
    r.drive = numberField(j, "drive", "", 0.0, {0.0, 100.0});
    if (auto seam = textField(j, "seam", "")) {
        if (*seam == "auto")
            r.autoSeam = true;
        else if (*seam != "start")
            fail("seam", "unknown seam '" + *seam + "' (start, auto)");
    }
    if (const json* list = listField(j, "layers", ""))
        for (std::size_t i = 0; i < list->size(); ++i)
            r.layers.push_back(parseLayer((*list)[i], element("layers", i), false));
    if (auto it = j.find("music"); it != j.end()) r.music = parseMusic(*it, "music");
    if (!j.contains("layers") && !r.music) fail("layers", "missing (a recipe needs layers or music)");
    // Comes after the music because its length is the fallback. A written length wins over it, and
    // only a recipe of layers alone has to give one.
    if (j.contains("length"))
        r.length = numberField(j, "length", "", 0.0, {0.0, 600.0, true});
    else if (r.music)
        r.length = r.music->length();
    else
        fail("length", "missing (seconds)");
    if (auto it = j.find("reverb"); it != j.end()) {
        checkKeys(*it, "reverb", {"room", "damp", "wet"});
        // As with env, an empty "reverb" object is enough to turn it on with the defaults below.
        r.reverb.on = true;
        r.reverb.room = numberField(*it, "room", "reverb", 0.6, {0.0, 1.0});
        r.reverb.damp = numberField(*it, "damp", "reverb", 0.4, {0.0, 1.0});
        r.reverb.wet = numberField(*it, "wet", "reverb", 0.2, {0.0, 1.0});
    }
    r.filters = parseFilters(j, "");
    return r;
}

}  // namespace engine
