/*
 * Turns JSON text into a tree in two passes over the same bytes. ReadFile collects the file and
 * hands it to Parse, which checks the size, runs a Checker over the text as the library's event
 * handler, and builds the tree only once that has accepted it. The Checker keeps one stack level
 * per open array or object, which serves both the depth limit and the path in a fault. Separate
 * helpers read a hex colour and shorten a value for messages.
 */
#include "engine/resources/JsonData.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng::json_data {

namespace {

using nlohmann::json;

// Walks the text once before it is built: keeps the path to where the parser is
// (for the message), refuses nesting past the limit, and reports the parser's own
// faults (bad syntax, a number out of range) with that path.
class Checker final : public nlohmann::json_sax<json> {
public:
    explicit Checker(std::string_view text) : text_(text) {}

    std::string fault;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool key(string_t& k) override {
        // Keys arrive only inside an object, so the stack is not empty here. The key stays until
        // the next one replaces it.
        stack_.back().key = k;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) override {
        // 406 is the library's id for a number too large for a double.
        if (e.id == 406) {
            fault = Here() + "number " + token + " is out of range";
        } else {
            // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error while
            // parsing value - unexpected end of input; ..." -> "unexpected end of input; ...".
            std::string what = e.what();
            // The longer lead is tried first; ": " alone would match at the same place and leave
            // "syntax error while parsing" in the message.
            for (const char* lead : {": syntax error while parsing ", ": "}) {
                if (const size_t at = what.find(lead); at != std::string::npos) {
                    what = what.substr(at + std::strlen(lead));
                    break;
                }
            }
            // Drops the short context before the dash, such as "value - ". The limit of 20 leaves
            // a dash further into the message alone.
            if (const size_t dash = what.find(" - "); dash != std::string::npos && dash < 20) what = what.substr(dash + 3);
            const std::string in = Here();
            fault = "not valid JSON at " + Line(position) +
                    (in.empty() ? "" : " (in " + in.substr(0, in.size() - 2) + ")") + ": " + what;
        }
        return false;
    }

private:
    struct Level {
        bool array;
        // Counts the finished elements, which is also the index of the one being read.
        size_t index = 0;
        std::string key;
    };

    bool Value() {
        if (!stack_.empty() && stack_.back().array) stack_.back().index++;
        return true;
    }
    bool Open(bool array) {
        // Checked before the push, so 32 open levels are allowed and the 33rd is refused.
        if (static_cast<int>(stack_.size()) >= kMaxDepth) {
            fault = Here() + "nested deeper than " + std::to_string(kMaxDepth) + " levels";
            return false;
        }
        stack_.push_back(Level{array, 0, {}});
        return true;
    }
    bool Close() {
        stack_.pop_back();
        // A closed container is itself a value of its parent, so it moves the parent's index on;
        // this has to follow the pop.
        return Value();
    }
    // "stages[3]: objects[2]: z: ", empty at the top.
    std::string Here() const {
        std::string out;
        for (size_t i = 0; i < stack_.size(); ++i) {
            const Level& l = stack_[i];
            if (l.array) {
                // An index attaches to what precedes it: "stages: " loses its last two characters
                // and becomes "stages[3]: ".
                if (!out.empty() && out.back() == ' ') out.resize(out.size() - 2);
                out += "[" + std::to_string(l.index) + "]: ";
            } else if (!l.key.empty()) {
                out += l.key + ": ";
            }
        }
        return out;
    }
    std::string Line(size_t position) const {
        size_t line = 1, column = 1;
        // Columns count bytes, so a UTF-8 character of several bytes advances by more than one.
        for (size_t i = 0; i < position && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return "line " + std::to_string(line) + ", column " + std::to_string(column);
    }

    std::string_view text_;
    std::vector<Level> stack_;
};

}  // namespace

bool Parse(std::string_view text, const std::string& name, json* out, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = name + ": " + what;
        return false;
    };
    if (text.size() > kMaxBytes) return fail("larger than " + std::to_string(kMaxBytes >> 20) + " MB");
    Checker checker(text);
    // This pass stores no values, so text nested too deeply is refused before a tree is built from
    // it.
    if (!json::sax_parse(text.begin(), text.end(), &checker)) {
        return fail(checker.fault.empty() ? "not valid JSON" : checker.fault);
    }
    try {
        *out = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        return fail(std::string("not valid JSON: ") + e.what());  // the check above lets nothing through that gets here
    }
    return true;
}

bool ReadFile(const std::filesystem::path& file, json* out, std::string* error) {
    const std::string name = file.filename().string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = name + ": cannot be read (" + file.string() + ")";
        return false;
    }
    std::string text;
    char buffer[1 << 16];
    // The last read usually comes up short and fails, but gcount still holds its bytes: a file of
    // 100000 bytes arrives as 65536 and then 34464.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        // Stops at most one buffer past the limit and leaves the refusal to Parse, so a huge file
        // is not read whole.
        if (text.size() > kMaxBytes) break;
    }
    return Parse(text, name, out, error);
}

std::optional<Color> ParseHexColour(std::string_view s) {
    if (s.size() != 7 || s[0] != '#') return std::nullopt;
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        int value = 0;
        for (int k = 0; k < 2; ++k) {
            const char c = s[1 + i * 2 + k];
            int d = -1;
            if (c >= '0' && c <= '9') d = c - '0';
            if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            if (d < 0) return std::nullopt;
            // Two digits make one byte: "1F" gives 1, then 1 * 16 + 15 = 31.
            value = value * 16 + d;
        }
        rgb[i] = value;
    }
    return Color::Bytes(static_cast<uint8_t>(rgb[0]), static_cast<uint8_t>(rgb[1]), static_cast<uint8_t>(rgb[2]));
}

std::string Show(const json& value) {
    std::string s = value.dump();
    // 37 characters and the three dots make 40, so a shortened value is no longer than the longest
    // uncut one.
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

}  // namespace eng::json_data
