/*
 * Checks how arrays are packed into a single preference string and unpacked again. Writing joins
 * the elements with a separator, '|' for numbers and bools and a line feed or a chosen character
 * for strings; reading splits at that separator and converts each part. The tests look at both the
 * raw text and the round trip, then at empty, absent and malformed input. All but the last test
 * run with an in-memory store installed as the current one, because the array functions find their
 * store through Prefs.
 */
#include "game/save/PrefsArrayStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/prefs/SettingsStore.h"

using eng::Prefs;
using eng::SettingsStore;
using game::PrefsArrayStore;

namespace {

class PrefsArrayStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::SetCurrent(store.get()); }
    // Detached before the fixture frees the store, since Prefs was given a raw pointer to it.
    void TearDown() override { Prefs::SetCurrent(nullptr); }

    std::unique_ptr<SettingsStore> store = SettingsStore::InMemory();
};

}  // namespace

TEST_F(PrefsArrayStoreTest, WritesTheJoinedTextOfEachElementType) {
    struct Case {
        const char* name;
        // Each case wraps its own call, so writers with different argument types fit in one table.
        // They all write to the key "K".
        std::function<bool()> write;
        std::string stored;
    };
    // Floats are written as the shortest decimal that still identifies them: 123456789.0f is
    // really 123456792, and 123456790 is enough to find it again. Large values switch to an
    // exponent at 1E+09, while 999999936 stays plain as 999999940. Small ones switch below 0.0001,
    // and the exponent has at least two digits.
    const Case cases[] = {
        {"ints", [] { return PrefsArrayStore::SetIntArray("K", {3, 0, 12}); }, "3|0|12"},
        {"one int", [] { return PrefsArrayStore::SetIntArray("K", {-4}); }, "-4"},
        {"floats",
         [] { return PrefsArrayStore::SetFloatArray("K", {1.5f, 2.0f, -0.25f, 0.1f, 123456789.0f}); },
         "1.5|2|-0.25|0.1|123456790"},
        {"float exponents",
         [] { return PrefsArrayStore::SetFloatArray("K", {1e10f, 1e9f, 999999936.0f, 1e-5f, 0.0001f, -3.5e-20f}); },
         "1E+10|1E+09|999999940|1E-05|0.0001|-3.5E-20"},
        {"bools", [] { return PrefsArrayStore::SetBoolArray("K", {true, false, true}); }, "True|False|True"},
        {"strings, line feed", [] { return PrefsArrayStore::SetStringArray("K", {"a", "b"}); }, "a\nb"},
        {"strings, own separator", [] { return PrefsArrayStore::SetStringArray("K", ',', {"x y", "", "z"}); },
         "x y,,z"},
        {"vector", [] { return PrefsArrayStore::SetVector3("K", glm::vec3(1.0f, 2.5f, -3.0f)); }, "1|2.5|-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the store keeps text left by the previous case from satisfying this one.
        store->DeleteAll();
        EXPECT_TRUE(c.write());
        EXPECT_EQ(store->GetString("K"), c.stored);
    }
}

TEST_F(PrefsArrayStoreTest, EveryTypeReadsBackWhatWasWritten) {
    // The smallest int is included because its magnitude does not fit in a positive int, which
    // would trip a parser that reads the digits first and negates afterwards.
    PrefsArrayStore::SetIntArray("I", {3, 0, -12, std::numeric_limits<int>::min()});
    EXPECT_EQ(PrefsArrayStore::GetIntArray("I"), (std::vector<int>{3, 0, -12, std::numeric_limits<int>::min()}));

    PrefsArrayStore::SetBoolArray("B", {false, true});
    EXPECT_EQ(PrefsArrayStore::GetBoolArray("B"), (std::vector<bool>{false, true}));

    // The empty middle element survives as two adjacent separators, so positions are kept.
    PrefsArrayStore::SetStringArray("S", {"one", "", "three"});
    EXPECT_EQ(PrefsArrayStore::GetStringArray("S"), (std::vector<std::string>{"one", "", "three"}));
    PrefsArrayStore::SetStringArray("S2", ';', {"a", "b"});
    EXPECT_EQ(PrefsArrayStore::GetStringArray("S2", ';'), (std::vector<std::string>{"a", "b"}));

    PrefsArrayStore::SetVector3("V", glm::vec3(0.1f, -2.0f, 1e-7f));
    // The comparison is exact: text that reads back as a neighbouring float would fail.
    EXPECT_EQ(PrefsArrayStore::GetVector3("V"), glm::vec3(0.1f, -2.0f, 1e-7f));

    // Shortest text still has to land on the very same float.
    const std::vector<float> floats{0.1f,
                                    1.0f / 3.0f,
                                    -7e-12f,
                                    123456.789f,
                                    3e9f,
                                    16777217.0f,
                                    std::numeric_limits<float>::max(),
                                    std::numeric_limits<float>::min(),
                                    std::numeric_limits<float>::denorm_min(),
                                    -std::numeric_limits<float>::infinity()};
    // The list reaches from the smallest denormal to the largest finite float and on to negative
    // infinity. 16777217 has no float of its own and is already 16777216 before it is written. NaN
    // could not be listed, as it does not equal itself.
    PrefsArrayStore::SetFloatArray("F", floats);
    EXPECT_EQ(PrefsArrayStore::GetFloatArray("F"), floats) << store->GetString("F");
}

TEST_F(PrefsArrayStoreTest, EmptyArrayIsRefusedAndLeavesTheStoredArray) {
    store->SetString("I", "5|7");
    // An empty list would join to empty text, which reads back as one element (the split cases
    // below show {0} for ints). Refusing the write keeps the two apart and leaves the old "5|7" in
    // place.
    EXPECT_FALSE(PrefsArrayStore::SetIntArray("I", {}));
    EXPECT_EQ(PrefsArrayStore::GetIntArray("I"), (std::vector<int>{5, 7}));

    EXPECT_FALSE(PrefsArrayStore::SetFloatArray("F", {}));
    EXPECT_FALSE(PrefsArrayStore::SetBoolArray("B", {}));
    EXPECT_FALSE(PrefsArrayStore::SetStringArray("S", {}));
    // A refused write must not create the key either, so later reads still treat it as absent.
    EXPECT_FALSE(store->HasKey("F") || store->HasKey("B") || store->HasKey("S"));
}

TEST_F(PrefsArrayStoreTest, AbsentKeyReadsEmptyOrTheDefaults) {
    EXPECT_TRUE(PrefsArrayStore::GetIntArray("NONE").empty());
    EXPECT_TRUE(PrefsArrayStore::GetFloatArray("NONE").empty());
    EXPECT_TRUE(PrefsArrayStore::GetBoolArray("NONE").empty());
    EXPECT_TRUE(PrefsArrayStore::GetStringArray("NONE").empty());

    // The arguments after the key are the default value and how many copies of it to return: 2, 3
    // gives three twos.
    EXPECT_EQ(PrefsArrayStore::GetIntArray("NONE", 2, 3), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(PrefsArrayStore::GetFloatArray("NONE", 0.5f, 2), (std::vector<float>{0.5f, 0.5f}));
    EXPECT_EQ(PrefsArrayStore::GetBoolArray("NONE", true, 1), (std::vector<bool>{true}));
    EXPECT_EQ(PrefsArrayStore::GetStringArray("NONE", "x", 2), (std::vector<std::string>{"x", "x"}));
    // The separator comes before the default here. It has no effect, because there is no stored
    // text to split.
    EXPECT_EQ(PrefsArrayStore::GetStringArray("NONE", ',', "y", 1), (std::vector<std::string>{"y"}));
    // A negative count gives an empty array; converted straight to an unsigned size it would ask
    // for an enormous one.
    EXPECT_TRUE(PrefsArrayStore::GetIntArray("NONE", 1, -1).empty());

    // Present keys ignore the defaults.
    store->SetString("I", "4");
    // The result keeps its stored length of one and is not padded to the requested three.
    EXPECT_EQ(PrefsArrayStore::GetIntArray("I", 2, 3), (std::vector<int>{4}));
}

TEST_F(PrefsArrayStoreTest, StoredTextIsSplitAtEverySeparatorKeepingEmptyParts) {
    struct Case {
        std::string stored;
        std::vector<int> ints;
    };
    // A part that is not a number reads as 0 in its place instead of losing the array.
    const Case cases[] = {
        {"4", {4}}, {"3|0|12", {3, 0, 12}}, {"5||7", {5, 0, 7}}, {"", {0}}, {"1|x|2", {1, 0, 2}},
        {"99999999999|1", {0, 1}},
    };
    // Text with n separators always gives n + 1 parts, so "5||7" has three and empty text has one.
    // 99999999999 is too large for an int and reads as 0, not as the largest int.
    for (const Case& c : cases) {
        store->SetString("I", c.stored);
        EXPECT_EQ(PrefsArrayStore::GetIntArray("I"), c.ints) << '"' << c.stored << '"';
    }

    // A part that is not a bool reads as false in its place, just as a bad number reads as 0.
    store->SetString("B", "True|false|junk");
    EXPECT_EQ(PrefsArrayStore::GetBoolArray("B"), (std::vector<bool>{true, false, false}));

    // The separator is not escaped: an element containing it comes back as two.
    PrefsArrayStore::SetStringArray("S", {"a\nb", "c"});
    // The two elements are stored as "a\nb\nc", and nothing in that text tells the inner line feed
    // from the joining one.
    EXPECT_EQ(PrefsArrayStore::GetStringArray("S"), (std::vector<std::string>{"a", "b", "c"}));
    store->SetString("S", "a\n\nb\n");
    // A trailing separator is followed by one more empty part.
    EXPECT_EQ(PrefsArrayStore::GetStringArray("S"), (std::vector<std::string>{"a", "", "b", ""}));
}

TEST_F(PrefsArrayStoreTest, Vector3NeedsThreeStoredFloats) {
    // With fewer than three numbers the whole vector falls back to zero; the 1 and 2 are not used
    // in part. Numbers past the third are ignored.
    store->SetString("V", "1|2");
    EXPECT_EQ(PrefsArrayStore::GetVector3("V"), glm::vec3(0.0f));
    store->SetString("V", "1|2|3|4");
    EXPECT_EQ(PrefsArrayStore::GetVector3("V"), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(PrefsArrayStore::GetVector3("NONE"), glm::vec3(0.0f));
}

// Uses no fixture because it needs Prefs to have no store. Writes then report false, and a read
// answers as for an absent key.
TEST(PrefsArrayStoreWithoutStore, WritesReportFalse) {
    Prefs::SetCurrent(nullptr);
    EXPECT_FALSE(PrefsArrayStore::SetIntArray("I", {1}));
    EXPECT_FALSE(PrefsArrayStore::SetVector3("V", glm::vec3(1.0f)));
    EXPECT_TRUE(PrefsArrayStore::GetIntArray("I").empty());
}
