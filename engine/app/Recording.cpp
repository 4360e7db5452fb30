// Writing and reading recordings. Sections: helpers - writing - reading.
//
// Writing is by hand (a line per frame has to cost next to nothing); reading
// goes through nlohmann-json with single-precision numbers, so that every float
// written with its shortest round-trip digits reads back to the same bits.
#include "engine/app/Recording.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/app/Settings.h"
#include "engine/input/KeyNames.h"

namespace eng {

namespace {

// Numbers read as float, as they were written.
using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// ---------------------------------------------------------------- helpers

const char* AppEventName(AppEvent e) {
    // These words are part of the file format: AppEventFromName compares against them, so changing
    // one makes older recordings unreadable.
    switch (e) {
        case AppEvent::Paused: return "paused";
        case AppEvent::Resumed: return "resumed";
        case AppEvent::FocusLost: return "focus_lost";
        case AppEvent::FocusGained: return "focus_gained";
    }
    return "?";
}

// Inverts AppEventName by trying each event in this list. A new event has to be added here as well
// as to the switch, or it can be written but not read back.
std::optional<AppEvent> AppEventFromName(std::string_view s) {
    for (AppEvent e : {AppEvent::Paused, AppEvent::Resumed, AppEvent::FocusLost, AppEvent::FocusGained})
        if (s == AppEventName(e)) return e;
    return std::nullopt;
}

// ValueOf compares against the same three words when it reads a value back.
const char* KindName(PrefEntry::Kind k) {
    switch (k) {
        case PrefEntry::Kind::Int: return "int";
        case PrefEntry::Kind::Float: return "float";
        case PrefEntry::Kind::String: return "string";
    }
    return "?";
}

// ---------------------------------------------------------------- writing

void PutFloat(std::string& out, float v) {
    // to_chars writes the shortest digits that read back to the same float and adds no terminator,
    // so r.ptr marks the end. A whole value comes out without a point: 2.0 becomes 2.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void PutDouble(std::string& out, double v) {
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// Serves signed and unsigned types alike. The longest 64-bit number takes 20 characters, sign
// included, so 24 are enough.
template <class Int>
void PutInt(std::string& out, Int v) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// Writes a JSON string. Escaping the newline matters beyond JSON itself: Parse splits the file at
// newlines before it parses, so a raw one inside a string would cut a record in two.
void PutString(std::string& out, std::string_view s) {
    out.push_back('"');
    for (const char ch : s) {
        // Where char is signed, bytes from 0x80 up would be negative and fall under the 0x20 test.
        // As unsigned they reach the last branch and UTF-8 text passes through unchanged.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out.append("\\\""); break;
            case '\\': out.append("\\\\"); break;
            case '\n': out.append("\\n"); break;
            case '\r': out.append("\\r"); break;
            case '\t': out.append("\\t"); break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    // Four hex digits in all cases: byte 0x1f gives a backslash, u and 001f, six
                    // characters plus the terminator.
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out.append(buf);
                } else {
                    out.push_back(ch);
                }
        }
    }
    out.push_back('"');
}

// Writes the kind and the value with a comma between but no brackets. The callers add those: a
// header row puts the key in front, a check's change holds only this pair.
void PutValue(std::string& out, const PrefEntry& e) {
    PutString(out, KindName(e.kind));
    out.push_back(',');
    switch (e.kind) {
        case PrefEntry::Kind::Int: PutInt(out, e.intValue); break;
        case PrefEntry::Kind::Float: PutFloat(out, e.floatValue); break;
        case PrefEntry::Kind::String: PutString(out, e.stringValue); break;
    }
}

// SourceFrom reads this text back. A finger carries its device before its id, so device 3 with id
// 7 becomes finger:3:7; a script source has only an id.
std::string SourceText(const PointerSource& s) {
    switch (s.kind) {
        case PointerSource::Kind::Mouse: return "mouse";
        case PointerSource::Kind::Script: return "script:" + std::to_string(s.id);
        case PointerSource::Kind::Finger: return "finger:" + std::to_string(s.device) + ":" + std::to_string(s.id);
    }
    return "mouse";
}

// An event is a list whose first item is its kind, for example ["down","mouse",10,20.5]. EventFrom
// checks the number of items for each kind, so both functions have to change together.
void PutEvent(std::string& out, const InputEvent& e) {
    using T = InputEvent::Type;
    out.push_back('[');
    auto pointer = [&](const char* word, bool position) {
        PutString(out, word);
        out.push_back(',');
        PutString(out, SourceText(e.source));
        if (position) {
            out.push_back(',');
            PutFloat(out, e.position.x);
            out.push_back(',');
            PutFloat(out, e.position.y);
        }
    };
    switch (e.type) {
        case T::PointerDown: pointer("down", true); break;
        case T::PointerMove: pointer("move", true); break;
        // Whether a release has a position shows only in the length of the list, 4 items or 2; the
        // reader sets hasPosition from that.
        case T::PointerUp: pointer("up", e.hasPosition); break;
        case T::PointerCancel: pointer("cancel", false); break;
        case T::KeyDown:
        case T::KeyUp:
            PutString(out, e.type == T::KeyDown ? "key" : "keyup");
            out.push_back(',');
            PutString(out, KeyName(e.key));
            out.push_back(',');
            PutInt(out, e.rawKey);
            // The fourth item is there only for a repeated press. Its absence reads back as no
            // repeat, and a key release does not carry it.
            if (e.type == T::KeyDown && e.repeat) out.append(",\"repeat\"");
            break;
        case T::Text:
        case T::TextEditing:
            PutString(out, e.type == T::Text ? "text" : "editing");
            out.push_back(',');
            PutString(out, e.text);
            break;
        case T::FocusLost: PutString(out, "focuslost"); break;
    }
    out.push_back(']');
}

}  // namespace

void UseRecordedSettings(const RecordingHeader& header) {
    // The order matters: the clear comes before the loop, so that it does not undo the recorded
    // values being set.
    Settings::Clear();
    for (const auto& [key, value] : header.settings) Settings::Set(key, value);
}

std::string DigestText(uint64_t digest) {
    char buf[20];
    // Padded with zeros to 16 digits because Hex refuses any other length: 255 becomes
    // 00000000000000ff. With the terminator that takes 17 of the 20 bytes.
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(digest));
    return buf;
}

std::unique_ptr<RecordingWriter> RecordingWriter::Create(const std::filesystem::path& path, std::string* error) {
    // Opening with "wb" empties a file that is already there, so recording to the same path
    // replaces the earlier run.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        if (error) *error = path.string() + ": cannot be written";
        return nullptr;
    }
    std::unique_ptr<RecordingWriter> w(new RecordingWriter());
    w->path_ = path;
    // From here the writer owns the file handle; its destructor closes it.
    w->file_ = f;
    w->buffer_.reserve(1 << 16);
    return w;
}

RecordingWriter::~RecordingWriter() {
    // Frames written since the last flush are still only in the buffer, so they have to go out
    // before the file is closed.
    Flush();
    if (file_) std::fclose(file_);
}

bool RecordingWriter::Flush() {
    if (!file_) return false;
    if (!buffer_.empty()) {
        // A short write is remembered in failed_, which this method never resets: after one
        // failure each later call answers false, even if its own write succeeds.
        if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) failed_ = true;
        // Emptied after a failed write too, so the same bytes are not sent twice and the buffer
        // does not keep growing.
        buffer_.clear();
    }
    if (std::fflush(file_) != 0) failed_ = true;
    return !failed_;
}

// Has to be called once, before any frame or check, because Parse takes the first line that is not
// blank as the header. The whole header is a single line.
void RecordingWriter::WriteHeader(const RecordingHeader& h) {
    std::string& o = buffer_;
    o.append("{\"crushline_recording\":");
    PutInt(o, h.format);
    o.append(",\"version\":");
    PutString(o, h.version);
    o.append(",\"seed\":");
    PutInt(o, h.seed);
    o.append(h.debug ? ",\"debug\":true" : ",\"debug\":false");
    o.append(",\"scene\":");
    PutString(o, h.scene);
    o.append(",\"screen\":[");
    PutInt(o, h.screenWidth);
    o.push_back(',');
    PutInt(o, h.screenHeight);
    o.append("],\"clock\":");
    PutInt(o, h.clock);
    o.append(",\"utc_offset\":");
    PutInt(o, h.utcOffset);
    o.append(h.vibration ? ",\"vibration\":true" : ",\"vibration\":false");
    o.append(",\"settings\":{");
    // The settings are walked without an index, so this flag decides where a comma goes. It is set
    // again before the store list, which would otherwise start with a comma.
    bool first = true;
    for (const auto& [k, v] : h.settings) {
        if (!first) o.push_back(',');
        first = false;
        PutString(o, k);
        o.push_back(':');
        PutString(o, v);
    }
    o.append("},\"store\":[");
    first = true;
    for (const PrefEntry& e : h.store) {
        if (!first) o.push_back(',');
        first = false;
        o.push_back('[');
        PutString(o, e.key);
        o.push_back(',');
        PutValue(o, e);
        o.push_back(']');
    }
    o.append("]}\n");
    // Sent out at once, so the file has its header long before the buffer first fills. A failure
    // is not reported here but stays in failed_ for a later Flush to answer.
    Flush();
}

// Only appends to the buffer; the flush is left to WriteCheck or the destructor, which keeps file
// access out of ordinary frames.
void RecordingWriter::WriteFrame(const RecordedFrame& f) {
    std::string& o = buffer_;
    const bool plain = f.app.empty() && f.screenWidth == 0 && !f.clock && f.input.empty();
    if (plain) {
        PutFloat(o, f.dt);
        o.push_back('\n');
        return;
    }
    // The opening brace is what tells Parse that this is not a bare time step. Parts without
    // content are left out, so a pause alone gives {"dt":0.016666668,"app":["paused"]}.
    o.append("{\"dt\":");
    PutFloat(o, f.dt);
    if (!f.app.empty()) {
        o.append(",\"app\":[");
        for (size_t i = 0; i < f.app.size(); ++i) {
            if (i) o.push_back(',');
            PutString(o, AppEventName(f.app[i]));
        }
        o.push_back(']');
    }
    if (f.screenWidth > 0) {
        o.append(",\"screen\":[");
        PutInt(o, f.screenWidth);
        o.push_back(',');
        PutInt(o, f.screenHeight);
        o.push_back(']');
    }
    if (f.clock) {
        o.append(",\"clock\":");
        PutInt(o, *f.clock);
    }
    if (!f.input.empty()) {
        o.append(",\"in\":[");
        for (size_t i = 0; i < f.input.size(); ++i) {
            if (i) o.push_back(',');
            PutEvent(o, f.input[i]);
        }
        o.push_back(']');
    }
    o.append("}\n");
}

// The frame number has to equal the count of frames written before this line, since Parse refuses
// a check that is out of step with them.
void RecordingWriter::WriteCheck(const StateCheck& c) {
    std::string& o = buffer_;
    o.append("{\"check\":");
    PutInt(o, c.frame);
    o.append(",\"time\":");
    // Written with the digits of a double. "time" also has to stay ahead of the store, because
    // TimeOf takes the first match it finds in the line.
    PutDouble(o, c.time);
    o.append(",\"objects\":");
    PutInt(o, c.objects);
    o.append(",\"scene\":");
    PutString(o, DigestText(c.scene));
    o.append(",\"store\":{");
    for (size_t i = 0; i < c.store.size(); ++i) {
        if (i) o.push_back(',');
        PutString(o, c.store[i].key);
        o.push_back(':');
        // A change without a value is written as null and comes back as an empty value, which
        // keeps it distinct from a key that did not change and is not listed.
        if (c.store[i].value) {
            o.push_back('[');
            PutValue(o, *c.store[i].value);
            o.push_back(']');
        } else {
            o.append("null");
        }
    }
    o.push_back('}');
    // The digest of the store goes only into the final check, and ReadCheck demands it only there.
    if (c.end) {
        o.append(",\"end\":true,\"store_digest\":");
        PutString(o, DigestText(c.storeDigest));
    }
    o.append("}\n");
    // To the file every few seconds of play, and at once at the end.
    if (c.end || buffer_.size() >= kFlushBytes) Flush();
}

// ---------------------------------------------------------------- reading

namespace {

// Thrown by the checks below with what is wrong; caught per line.
struct Bad {
    // Holds no position: Parse puts the line number in front when it catches this.
    std::string what;
};

const Json& Field(const Json& obj, const char* key) {
    // Answers a reference into obj, so the result can be used only as long as the parsed line
    // lives.
    auto it = obj.find(key);
    if (it == obj.end()) throw Bad{std::string("\"") + key + "\" is missing"};
    return *it;
}

std::string Str(const Json& j, const char* what) {
    if (!j.is_string()) throw Bad{std::string(what) + " must be a string"};
    return j.get<std::string>();
}

int64_t Int(const Json& j, const char* what) {
    // Goes by how the number was written: 3 passes, while 3.0 is parsed as a float and refused.
    if (!j.is_number_integer()) throw Bad{std::string(what) + " must be a whole number"};
    return j.get<int64_t>();
}

float Num(const Json& j, const char* what) {
    // Accepts integers too, because PutFloat writes 2.0 as 2 and the parser stores that as a whole
    // number.
    if (!j.is_number()) throw Bad{std::string(what) + " must be a number"};
    return j.get<float>();
}

uint64_t Hex(const Json& j, const char* what) {
    const std::string s = Str(j, what);
    uint64_t v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v, 16);
    // All three tests are needed: the length refuses a shortened digest such as ff, the error code
    // refuses text without digits, and the end pointer refuses a stray character after valid
    // digits.
    if (s.size() != 16 || r.ec != std::errc() || r.ptr != s.data() + s.size())
        throw Bad{std::string(what) + " must be 16 hex digits"};
    return v;
}

PrefEntry ValueOf(const std::string& key, const Json& kind, const Json& value) {
    PrefEntry e;
    e.key = key;
    const std::string k = Str(kind, "a store value's kind");
    if (k == "int") {
        e.kind = PrefEntry::Kind::Int;
        const int64_t v = Int(value, "an int value");
        // Tested as 64 bits before the cast, so 2147483648 is reported instead of wrapping to a
        // negative int.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) throw Bad{"the int value of " + key + " is out of range"};
        e.intValue = static_cast<int>(v);
    } else if (k == "float") {
        e.kind = PrefEntry::Kind::Float;
        e.floatValue = Num(value, "a float value");
    } else if (k == "string") {
        e.kind = PrefEntry::Kind::String;
        e.stringValue = Str(value, "a string value");
    } else {
        throw Bad{"unknown store kind \"" + k + "\""};
    }
    return e;
}

PointerSource SourceFrom(const std::string& s) {
    // The whole text has to be one number. Without the end test, script:5x would be taken as 5.
    auto number = [&](std::string_view t) {
        int64_t v = 0;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
        if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) throw Bad{"bad touch source \"" + s + "\""};
        return v;
    };
    if (s == "mouse") return {PointerSource::Kind::Mouse, 0, 0};
    if (s.rfind("script:", 0) == 0) return {PointerSource::Kind::Script, 0, number(std::string_view(s).substr(7))};
    if (s.rfind("finger:", 0) == 0) {
        // Both prefixes are 7 characters long. For finger:3:7 the rest is 3:7, the colon is at 1,
        // and the two halves give device 3 and id 7. A further colon ends up in the second half,
        // where number refuses it.
        const std::string_view rest = std::string_view(s).substr(7);
        const size_t colon = rest.find(':');
        if (colon == std::string_view::npos) throw Bad{"bad touch source \"" + s + "\""};
        return {PointerSource::Kind::Finger, number(rest.substr(0, colon)), number(rest.substr(colon + 1))};
    }
    throw Bad{"bad touch source \"" + s + "\""};
}

InputEvent EventFrom(const Json& j) {
    using T = InputEvent::Type;
    if (!j.is_array() || j.empty()) throw Bad{"an input event must be a list that starts with its kind"};
    const std::string word = Str(j[0], "an input event's kind");
    InputEvent e;
    // Indexing a constant JSON list past its end is undefined, so the item count has to be checked
    // before pointer or any j[1] below reads an item.
    auto need = [&](size_t n) {
        if (j.size() != n) throw Bad{"a \"" + word + "\" event has " + std::to_string(n) + " items"};
    };
    auto pointer = [&](T type, bool position) {
        e.type = type;
        e.source = SourceFrom(Str(j[1], "a touch source"));
        e.hasPosition = position;
        if (position) e.position = {Num(j[2], "x"), Num(j[3], "y")};
    };
    if (word == "down" || word == "move") {
        need(4);
        pointer(word == "down" ? T::PointerDown : T::PointerMove, true);
    } else if (word == "up") {
        if (j.size() != 2 && j.size() != 4) throw Bad{"an \"up\" event has 2 or 4 items"};
        // Four items mean the release has a position, two mean it has none.
        pointer(T::PointerUp, j.size() == 4);
    } else if (word == "cancel") {
        need(2);
        pointer(T::PointerCancel, false);
    } else if (word == "key" || word == "keyup") {
        const bool down = word == "key";
        // Only a press may have the fourth item, so a keyup with 4 items is refused here and the
        // repeat test below sees presses only.
        if (!(j.size() == 3 || (down && j.size() == 4))) throw Bad{"a \"" + word + "\" event has a name and a raw key"};
        e.type = down ? T::KeyDown : T::KeyUp;
        const std::string name = Str(j[1], "a key name");
        e.key = KeyFromName(name);
        // KeyCode::None serves as the answer for a name that is not known. Stopping here keeps a
        // replay from quietly dropping the key.
        if (e.key == KeyCode::None) throw Bad{"unknown key \"" + name + "\""};
        e.rawKey = Int(j[2], "a raw key");
        if (j.size() == 4) {
            if (Str(j[3], "a key flag") != "repeat") throw Bad{"a key event's fourth item can only be \"repeat\""};
            e.repeat = true;
        }
    } else if (word == "text" || word == "editing") {
        need(2);
        e.type = word == "text" ? T::Text : T::TextEditing;
        e.text = Str(j[1], "text");
    } else if (word == "focuslost") {
        need(1);
        e.type = T::FocusLost;
    } else {
        throw Bad{"unknown input event \"" + word + "\""};
    }
    return e;
}

void ReadHeader(const Json& j, RecordingHeader& h) {
    // The contains test also has to come first because indexing a constant object with a key it
    // lacks is undefined.
    if (!j.is_object() || !j.contains("crushline_recording")) throw Bad{"this is not a Crushline recording"};
    h.format = static_cast<int>(Int(j["crushline_recording"], "the format"));
    // Checked before the other fields, so that a recording of another format is reported as such
    // and not as one with a missing field.
    if (h.format != kRecordingFormat)
        throw Bad{"recording format " + std::to_string(h.format) + " is not the one this game reads (" +
                  std::to_string(kRecordingFormat) + ")"};
    h.version = Str(Field(j, "version"), "\"version\"");
    const Json& seed = Field(j, "seed");
    // Not read through Int, since a seed may use all 64 bits and the upper half of that range does
    // not fit int64_t. The parser keeps numbers without a minus sign as unsigned.
    if (!seed.is_number_unsigned() && !(seed.is_number_integer() && seed.get<int64_t>() >= 0))
        throw Bad{"\"seed\" must be a whole number >= 0"};
    h.seed = seed.get<uint64_t>();
    const Json& debug = Field(j, "debug");
    if (!debug.is_boolean()) throw Bad{"\"debug\" must be true or false"};
    h.debug = debug.get<bool>();
    h.scene = Str(Field(j, "scene"), "\"scene\"");
    const Json& screen = Field(j, "screen");
    if (!screen.is_array() || screen.size() != 2) throw Bad{"\"screen\" must be [width, height]"};
    h.screenWidth = static_cast<int>(Int(screen[0], "the screen width"));
    h.screenHeight = static_cast<int>(Int(screen[1], "the screen height"));
    if (h.screenWidth < 1 || h.screenHeight < 1) throw Bad{"the screen must be at least 1 x 1"};
    h.clock = Int(Field(j, "clock"), "\"clock\"");
    h.utcOffset = static_cast<int>(Int(Field(j, "utc_offset"), "\"utc_offset\""));
    // Recordings made before it was kept: a device without vibration.
    if (auto it = j.find("vibration"); it != j.end()) {
        if (!it->is_boolean()) throw Bad{"\"vibration\" must be true or false"};
        h.vibration = it->get<bool>();
    }
    const Json& settings = Field(j, "settings");
    if (!settings.is_object()) throw Bad{"\"settings\" must be an object"};
    for (const auto& [k, v] : settings.items()) h.settings[k] = Str(v, "a setting");
    const Json& store = Field(j, "store");
    if (!store.is_array()) throw Bad{"\"store\" must be a list"};
    for (const Json& row : store) {
        if (!row.is_array() || row.size() != 3) throw Bad{"a store row is [key, kind, value]"};
        h.store.push_back(ValueOf(Str(row[0], "a store key"), row[1], row[2]));
    }
}

// Only "dt" is required. Parts that are absent leave their fields in f untouched, which is how
// WriteFrame's omissions come back.
void ReadFrame(const Json& j, RecordedFrame& f) {
    f.dt = Num(Field(j, "dt"), "\"dt\"");
    // The same limits as for a bare time step in Parse; change both together.
    if (!(f.dt >= 0) || f.dt > 3600) throw Bad{"\"dt\" must be 0 to 3600 seconds"};
    if (auto it = j.find("app"); it != j.end()) {
        if (!it->is_array()) throw Bad{"\"app\" must be a list"};
        for (const Json& a : *it) {
            const std::string s = Str(a, "an app event");
            const auto e = AppEventFromName(s);
            if (!e) throw Bad{"unknown app event \"" + s + "\""};
            f.app.push_back(*e);
        }
    }
    if (auto it = j.find("screen"); it != j.end()) {
        if (!it->is_array() || it->size() != 2) throw Bad{"\"screen\" must be [width, height]"};
        f.screenWidth = static_cast<int>(Int((*it)[0], "the screen width"));
        f.screenHeight = static_cast<int>(Int((*it)[1], "the screen height"));
        // Requiring at least 1 also keeps a recorded size apart from the width of 0 that means no
        // change.
        if (f.screenWidth < 1 || f.screenHeight < 1) throw Bad{"the screen must be at least 1 x 1"};
    }
    if (auto it = j.find("clock"); it != j.end()) f.clock = Int(*it, "\"clock\"");
    if (auto it = j.find("in"); it != j.end()) {
        if (!it->is_array()) throw Bad{"\"in\" must be a list"};
        for (const Json& e : *it) f.input.push_back(EventFrom(e));
    }
}

void ReadCheck(const Json& j, StateCheck& c) {
    const int64_t frame = Int(Field(j, "check"), "\"check\"");
    if (frame < 0) throw Bad{"\"check\" must be a frame number"};
    c.frame = static_cast<uint64_t>(frame);
    // Only the type is checked here. The value itself is left to Parse, which sets c.time through
    // TimeOf.
    if (!Field(j, "time").is_number()) throw Bad{"\"time\" must be a number"};
    c.objects = static_cast<uint64_t>(Int(Field(j, "objects"), "\"objects\""));
    c.scene = Hex(Field(j, "scene"), "\"scene\"");
    const Json& store = Field(j, "store");
    if (!store.is_object()) throw Bad{"\"store\" must be an object"};
    // Json keeps its objects in a std::map, so the changes arrive sorted by key, whatever order
    // they were written in.
    for (const auto& [k, v] : store.items()) {
        StoreChange ch;
        ch.key = k;
        if (!v.is_null()) {
            if (!v.is_array() || v.size() != 2) throw Bad{"a store change is [kind, value] or null"};
            ch.value = ValueOf(k, v[0], v[1]);
        }
        c.store.push_back(std::move(ch));
    }
    if (auto it = j.find("end"); it != j.end()) {
        if (!it->is_boolean()) throw Bad{"\"end\" must be true or false"};
        c.end = it->get<bool>();
        // Read only when "end" is true, and then it must be there; an ordinary check has no digest
        // of the store.
        if (c.end) c.storeDigest = Hex(Field(j, "store_digest"), "\"store_digest\"");
    }
}

// The check's time as written (a double; the float parser would cut it short).
double TimeOf(std::string_view line) {
    // Searches the raw text, so it depends on WriteCheck's layout: no space after the colon, and
    // "time" before any store key. The label is 7 characters long, and from_chars stops at the
    // comma after the number.
    const size_t at = line.find("\"time\":");
    if (at == std::string_view::npos) return 0;
    const char* p = line.data() + at + 7;
    double v = 0;
    std::from_chars(p, line.data() + line.size(), v);
    return v;
}

}  // namespace

// Reads line by line: first the header, then frames and checks in any mix, until a check marked as
// the end. The first error gives up the whole recording and answers null, with the reason in error
// if the caller passed one.
std::unique_ptr<Recording> Recording::Parse(const std::string& text, std::string* error) {
    auto r = std::make_unique<Recording>();
    size_t lineNo = 0;
    size_t at = 0;
    bool header = false;
    bool ended = false;
    while (at < text.size()) {
        size_t nl = text.find('\n', at);
        // The last line may lack its newline; it then runs to the end of the text, and at moves
        // past the end and stops the loop.
        if (nl == std::string::npos) nl = text.size();
        const std::string_view line(text.data() + at, nl - at);
        at = nl + 1;
        ++lineNo;
        // Blank lines are skipped after being counted, so the numbers in error messages match what
        // a text editor shows.
        if (line.empty() || line == "\r") continue;
        try {
            if (ended) throw Bad{"nothing may follow the end check"};
            if (!header) {
                Json j;
                try {
                    j = Json::parse(line);
                } catch (const Json::exception&) {
                    throw Bad{"this is not a Crushline recording"};
                }
                ReadHeader(j, r->header);
                header = true;
                continue;
            }
            // The common line: a frame of nothing but its time step.
            if (line[0] != '{') {
                float dt = 0;
                const auto res = std::from_chars(line.data(), line.data() + line.size(), dt);
                if (res.ec != std::errc() || res.ptr != line.data() + line.size())
                    throw Bad{"a frame line must be a time step or an object"};
                // Written as !(dt >= 0) because from_chars accepts nan, and a comparison with NaN
                // is false; dt < 0 would let it through. The upper limit also stops inf.
                if (!(dt >= 0) || dt > 3600) throw Bad{"a time step must be 0 to 3600 seconds"};
                RecordedFrame f;
                f.dt = dt;
                r->frames.push_back(std::move(f));
                continue;
            }
            Json j;
            try {
                j = Json::parse(line);
            } catch (const Json::exception& e) {
                throw Bad{std::string("not valid JSON (") + e.what() + ")"};
            }
            if (j.contains("check")) {
                StateCheck c;
                ReadCheck(j, c);
                c.time = TimeOf(line);
                // Frames are counted as they are read, so after 300 frame lines the check has to
                // say 300. A lost or doubled line shows up here and not as a puzzling difference
                // in the replay.
                if (c.frame != r->frames.size())
                    throw Bad{"the check of frame " + std::to_string(c.frame) + " follows frame " +
                              std::to_string(r->frames.size())};
                ended = c.end;
                r->checks.push_back(std::move(c));
            } else {
                RecordedFrame f;
                ReadFrame(j, f);
                r->frames.push_back(std::move(f));
            }
        } catch (const Bad& b) {
            if (error) *error = "line " + std::to_string(lineNo) + ": " + b.what;
            return nullptr;
        } catch (const Json::exception& e) {
            if (error) *error = "line " + std::to_string(lineNo) + ": " + e.what();
            return nullptr;
        }
    }
    // Reached without a header only if there was no line with content, since any other first line
    // either became the header or returned with an error.
    if (!header) {
        if (error) *error = "the file is empty";
        return nullptr;
    }
    // An end check is not required: a recording that stops after a complete line is accepted with
    // the frames it has.
    return r;
}

std::unique_ptr<Recording> Recording::Read(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path.string() + ": cannot be read";
        return nullptr;
    }
    std::ostringstream buf;
    // An empty file puts nothing into buf, and Parse then reports it as empty.
    buf << in.rdbuf();
    std::string why;
    auto r = Parse(buf.str(), &why);
    // Puts the path before Parse's message, which names only the line. Parse writes to a local
    // string, so error is touched only on failure.
    if (!r && error) *error = path.string() + ": " + why;
    return r;
}

}  // namespace eng
