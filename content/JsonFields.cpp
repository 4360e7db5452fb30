#include "content/JsonFields.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace content {

using nlohmann::json;

namespace {
std::string Range(double lo, double hi, double got) {
    std::ostringstream s;
    s << "must be " << lo << " to " << hi << ", got " << got;
    return s.str();
}
}  // namespace

JsonWhere JsonWhere::Member(const std::string& field) const { return JsonWhere(text_ + ": " + field); }

JsonWhere JsonWhere::Entry(const std::string& list, size_t i) const {
    return JsonWhere(text_ + ": " + list + "[" + std::to_string(i) + "]");
}

void JsonWhere::Fail(const std::string& field, const std::string& what) const {
    throw JsonFault{text_ + ": " + field + ": " + what};
}

void JsonWhere::Fail(const std::string& what) const { throw JsonFault{text_ + ": " + what}; }

void OnlyFields(const json& o, std::initializer_list<const char*> allowed, const JsonWhere& at) {
    if (!o.is_object()) at.Fail("must be an object");
    const std::set<std::string> ok(allowed.begin(), allowed.end());
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!ok.count(it.key())) at.Fail(it.key(), "unknown field");
}

static const json& Need(const json& o, const char* field, const JsonWhere& at) {
    if (!o.is_object()) at.Fail("must be an object");
    if (!o.contains(field)) at.Fail(field, "missing");
    return o[field];
}

const json& NeedObject(const json& o, const char* field, const JsonWhere& at) {
    const json& v = Need(o, field, at);
    if (!v.is_object()) at.Fail(field, "must be an object");
    return v;
}

const json& NeedArray(const json& o, const char* field, const JsonWhere& at, size_t minSize, size_t maxSize) {
    const json& v = Need(o, field, at);
    if (!v.is_array() || v.size() < minSize || v.size() > maxSize) {
        const std::string count =
            minSize == maxSize ? "exactly " + std::to_string(minSize) : std::to_string(minSize) + " to " + std::to_string(maxSize);
        at.Fail(field, "must list " + count + " entries");
    }
    return v;
}

float NumberAt(const json& v, const JsonWhere& at, const std::string& what, float lo, float hi) {
    if (!v.is_number()) at.Fail(what, "must be a number");
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < lo || d > hi) at.Fail(what, Range(lo, hi, d));
    return static_cast<float>(d);
}

int IntegerAt(const json& v, const JsonWhere& at, const std::string& what, int lo, int hi) {
    if (!v.is_number_integer()) at.Fail(what, "must be a whole number");
    const long long n = v.get<long long>();
    if (n < lo || n > hi) at.Fail(what, Range(lo, hi, static_cast<double>(n)));
    return static_cast<int>(n);
}

float NeedNumber(const json& o, const char* field, const JsonWhere& at, float lo, float hi) {
    return NumberAt(Need(o, field, at), at, field, lo, hi);
}

int NeedInteger(const json& o, const char* field, const JsonWhere& at, int lo, int hi) {
    return IntegerAt(Need(o, field, at), at, field, lo, hi);
}

eng::Vector2 PointAt(const json& v, const JsonWhere& at, const std::string& what, float lo, float hi) {
    if (!v.is_array() || v.size() != 2) at.Fail(what, "must be a point [x, z]");
    return {NumberAt(v[0], at, what + " x", lo, hi), NumberAt(v[1], at, what + " z", lo, hi)};
}

eng::Vector2 NeedPoint(const json& o, const char* field, const JsonWhere& at, float lo, float hi) {
    return PointAt(Need(o, field, at), at, field, lo, hi);
}

eng::Color ColourAt(const json& v, const JsonWhere& at, const std::string& what) {
    const std::string bad = "must be a colour \"#RRGGBB\"";
    if (!v.is_string()) at.Fail(what, bad);
    const std::string s = v.get<std::string>();
    if (s.size() != 7 || s[0] != '#') at.Fail(what, bad + ", got \"" + s + "\"");
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        int value = 0;
        for (int k = 0; k < 2; ++k) {
            const char c = s[1 + i * 2 + k];
            int d = -1;
            if (c >= '0' && c <= '9') d = c - '0';
            if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            if (d < 0) at.Fail(what, bad + ", got \"" + s + "\"");
            value = value * 16 + d;
        }
        rgb[i] = value;
    }
    return eng::Color::Bytes(rgb[0], rgb[1], rgb[2]);
}

bool ReadJsonFile(const std::filesystem::path& file, json* doc, std::string* error) {
    std::ifstream in(file);
    if (!in) {
        if (error) *error = file.string() + ": cannot be read";
        return false;
    }
    try {
        *doc = json::parse(in);
    } catch (const json::parse_error& e) {
        if (error) *error = file.filename().string() + ": not valid JSON: " + e.what();
        return false;
    }
    return true;
}

}  // namespace content
