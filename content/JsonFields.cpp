/*
 * Turns JSON values into checked engine types in layers: a lookup finds the member, a check tests
 * one value's type and range, and the Need functions join the two. A JsonWhere travels along as
 * the path to the value, and a failed check ends in its Fail, which throws, so the code after a
 * check can rely on it. Only ReadJsonFile reports failure by its return value. The lookups hand
 * back references into the caller's document, which must outlive them.
 */
#include "content/JsonFields.h"

#include <cmath>
#include <set>
#include <sstream>

#include "engine/resources/JsonData.h"

namespace content {

using nlohmann::json;

namespace {

// A stream prints 0.5 as it stands, where std::to_string would give 0.500000.
std::string Range(double lo, double hi, double got) {
    std::ostringstream s;
    s << "must be " << lo << " to " << hi << ", got " << got;
    return s.str();
}

std::string Entries(size_t n) { return std::to_string(n) + (n == 1 ? " entry" : " entries"); }

}  // namespace

// Returns a longer path and leaves this one as it was, so one parent can serve for many members
// and entries.
JsonWhere JsonWhere::Member(const std::string& field) const { return JsonWhere(text_ + ": " + field); }

JsonWhere JsonWhere::Entry(const std::string& list, size_t i) const {
    return JsonWhere(text_ + ": " + list + "[" + std::to_string(i) + "]");
}

JsonWhere JsonWhere::Entry(const std::string& list, size_t i, const json& entry) const {
    JsonWhere w = Entry(list, i);
    // A wrong type of entry or name is no fault here: the path just keeps its index, and the
    // reader of the entry reports the problem.
    if (entry.is_object()) {
        const auto it = entry.find("name");
        if (it != entry.end() && it->is_string()) w.text_ += " \"" + it->get<std::string>() + "\"";
    }
    return w;
}

// Callers count on this never returning: several go on to use an iterator or value that is valid
// only if the check passed.
void JsonWhere::Fail(const std::string& field, const std::string& what) const {
    throw JsonFault{text_ + ": " + field + ": " + what};
}

void JsonWhere::Fail(const std::string& what) const { throw JsonFault{text_ + ": " + what}; }

std::string ShowJson(const json& v) { return eng::json_data::Show(v); }

void OnlyFields(const json& o, std::initializer_list<const char*> allowed, const JsonWhere& at) {
    if (!o.is_object()) at.Fail("must be an object, got " + ShowJson(o));
    // Holds strings, not pointers, so that keys are compared by their text.
    const std::set<std::string> ok(allowed.begin(), allowed.end());
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!ok.count(it.key())) at.Fail(it.key(), "unknown field");
}

const json& Need(const json& o, const char* field, const JsonWhere& at) {
    if (!o.is_object()) at.Fail("must be an object, got " + ShowJson(o));
    const auto it = o.find(field);
    // A member that is present but null passes; the type check of the caller then refuses it.
    if (it == o.end()) at.Fail(field, "missing");
    return *it;
}

const json& NeedObject(const json& o, const char* field, const JsonWhere& at) {
    const json& v = Need(o, field, at);
    if (!v.is_object()) at.Fail(field, "must be an object, got " + ShowJson(v));
    return v;
}

const json& NeedArray(const json& o, const char* field, const JsonWhere& at, size_t minSize, size_t maxSize) {
    const json& v = Need(o, field, at);
    if (!v.is_array() || v.size() < minSize || v.size() > maxSize) {
        // Equal limits are tested first: 3 and 3 give "exactly 3 entries", 1 and kAnyCount "at
        // least 1 entry", 2 and 5 "2 to 5 entries".
        const std::string count = minSize == maxSize   ? "exactly " + Entries(minSize)
                                  : maxSize == kAnyCount ? "at least " + Entries(minSize)
                                                         : std::to_string(minSize) + " to " + Entries(maxSize);
        at.Fail(field, "must list " + count + ", got " + (v.is_array() ? std::to_string(v.size()) : ShowJson(v)));
    }
    return v;
}

float NumberAt(const json& v, const JsonWhere& at, const std::string& what, float lo, float hi) {
    if (!v.is_number()) at.Fail(what, "must be a number, got " + ShowJson(v));
    const double d = v.get<double>();
    // Compared as a double, before narrowing, so that a value just past a limit can't round onto
    // it. The finite test is needed because NaN compares false with both limits.
    if (!std::isfinite(d) || d < lo || d > hi) at.Fail(what, Range(lo, hi, d));
    return static_cast<float>(d);
}

int IntegerAt(const json& v, const JsonWhere& at, const std::string& what, int lo, int hi) {
    // Goes by how the number was written: 3 passes, but 3.0 is stored as floating point and is
    // refused.
    if (!v.is_number_integer()) at.Fail(what, "must be a whole number, got " + ShowJson(v));
    // Read in the type it was stored in: a huge unsigned number must not wrap.
    if (v.is_number_unsigned() && v.get<json::number_unsigned_t>() > static_cast<json::number_unsigned_t>(hi))
        at.Fail(what, "must be " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " + ShowJson(v));
    // With hi at zero or above, an unsigned value that gets here fits the signed type; the check
    // below then catches negative numbers and those under lo.
    const json::number_integer_t n = v.get<json::number_integer_t>();
    if (n < lo || n > hi)
        at.Fail(what, "must be " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " + std::to_string(n));
    return static_cast<int>(n);
}

float NeedNumber(const json& o, const char* field, const JsonWhere& at, float lo, float hi) {
    return NumberAt(Need(o, field, at), at, field, lo, hi);
}

int NeedInteger(const json& o, const char* field, const JsonWhere& at, int lo, int hi) {
    return IntegerAt(Need(o, field, at), at, field, lo, hi);
}

std::string NeedText(const json& o, const char* field, const JsonWhere& at, bool allowEmpty) {
    const json& v = Need(o, field, at);
    if (!v.is_string()) at.Fail(field, "must be a text, got " + ShowJson(v));
    std::string s = v.get<std::string>();
    // Only a text of no characters counts as empty; one of blanks passes.
    if (s.empty() && !allowEmpty) at.Fail(field, "must not be empty");
    return s;
}

bool NeedFlag(const json& o, const char* field, const JsonWhere& at) {
    const json& v = Need(o, field, at);
    if (!v.is_boolean()) at.Fail(field, "must be true or false, got " + ShowJson(v));
    return v.get<bool>();
}

// A value that isn't a string and a string that doesn't parse both fall through to the same fault.
// No return follows it because Fail never comes back.
eng::Color ColourAt(const json& v, const JsonWhere& at, const std::string& what) {
    if (v.is_string())
        if (const auto c = eng::json_data::ParseHexColour(v.get_ref<const std::string&>())) return *c;
    at.Fail(what, "must be a colour \"#RRGGBB\", got " + ShowJson(v));
}

eng::Color NeedColour(const json& o, const char* field, const JsonWhere& at) {
    return ColourAt(Need(o, field, at), at, field);
}

eng::Vector3 NeedVector3(const json& o, const char* field, const JsonWhere& at, float limit) {
    const json& v = Need(o, field, at);
    if (!v.is_array() || v.size() != 3) at.Fail(field, "must be [x, y, z], got " + ShowJson(v));
    eng::Vector3 out;
    // Each element is checked under its own name, so a bad second number in "offset" is reported
    // as "offset[1]".
    for (int i = 0; i < 3; ++i)
        out[i] = NumberAt(v[static_cast<size_t>(i)], at, std::string(field) + "[" + std::to_string(i) + "]", -limit, limit);
    return out;
}

std::pair<float, float> NeedSpan(const json& o, const char* field, const JsonWhere& at, float lo, float hi) {
    const json& v = Need(o, field, at);
    if (!v.is_array() || v.size() != 2) at.Fail(field, "must be [low, high], got " + ShowJson(v));
    const float a = NumberAt(v[0], at, std::string(field) + "[0]", lo, hi);
    const float b = NumberAt(v[1], at, std::string(field) + "[1]", lo, hi);
    // Equal ends are allowed: [2, 2] is a span of one value, while [3, 2] is refused even if both
    // lie within lo to hi.
    if (a > b) at.Fail(field, "low end above high end");
    return {a, b};
}

// The second number is called z in faults but goes into the second component of the Vector2, so
// callers must read it from there.
eng::Vector2 PointAt(const json& v, const JsonWhere& at, const std::string& what, float lo, float hi) {
    if (!v.is_array() || v.size() != 2) at.Fail(what, "must be a point [x, z], got " + ShowJson(v));
    return {NumberAt(v[0], at, what + " x", lo, hi), NumberAt(v[1], at, what + " z", lo, hi)};
}

eng::Vector2 NeedPoint(const json& o, const char* field, const JsonWhere& at, float lo, float hi) {
    return PointAt(Need(o, field, at), at, field, lo, hi);
}

// Throws no JsonFault of its own, so a loader has to test the result as well as catch the faults
// of the field readers.
bool ReadJsonFile(const std::filesystem::path& file, json* doc, std::string* error) {
    return eng::json_data::ReadFile(file, doc, error);
}

}  // namespace content
