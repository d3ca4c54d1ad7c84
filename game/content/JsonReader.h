#pragma once

#include "game/content/ContentFiles.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Fenwold {

// Reads a parsed JSON document value by value, keeping track of where each value sits
// ("stuffPerLevels[3].levelModifiers.winReward") and adding one message per problem to a
// shared list, so one pass over a file reports every error in it, not only the first.
//
//   std::vector<std::string> errors;
//   std::optional<JsonReader::Json> doc = JsonReader::Parse(text, "content/levels.json", errors);
//   JsonReader root(*doc, "content/levels.json", errors);
//   if (root.ExpectObject({"levelAfterMax", "stuffPerLevels"}))
//       root.Required("levelAfterMax", config.levelAfterMax, JsonReader::IntRange{0});
//
// Messages read "<file>: <path>: <what was expected>" (or "<file>: <what>" for the whole
// document). A reader points at the document, the file name and the error list; all three
// must outlive it. Readers are cheap to copy.
//
// A reader may stand for an absent value (a missing field, or any field of a value that is
// not an object): reading it reports "missing required field", except below a value that was
// itself absent or of the wrong type, where the one error already reported is enough.
class JsonReader {
public:
    // Objects keep their fields in document order, so errors come out in reading order.
    using Json = nlohmann::ordered_json;

    // Accepted integers, both ends included.
    struct IntRange {
        long long min = INT_MIN;
        long long max = INT_MAX;
    };
    // Accepted numbers, both ends included.
    struct FloatRange {
        float min = -std::numeric_limits<float>::infinity();
        float max = std::numeric_limits<float>::infinity();
    };
    enum class Text { Any, NonEmpty };

    // Lists and objects may nest this deep, the document itself counting as one. The readers
    // walk a document recursively; the shipped files nest 13 deep at most.
    static constexpr std::size_t MaxDepth = 100;
    // The largest content file parsed.
    static constexpr std::size_t MaxFileSize = ContentFiles::MaxFileSize;

    // Parses a whole file. `//` and `/* */` comments are allowed. On a syntax error adds
    // "<file>: line L, column C: <what>" and returns nothing. A field name repeated inside
    // one object adds "<file>: <path>: duplicate field" (the document is still returned).
    // A number too large for a double adds "<file>: <path>: number out of range: <text>",
    // nesting past MaxDepth "<file>: <path>: nested deeper than …"; both return nothing.
    // Text longer than MaxFileSize adds "<file>: larger than N bytes, …" and returns nothing. One pass over
    // the text: the time grows with its length alone.
    static std::optional<Json> Parse(std::string_view text, std::string_view file,
                                     std::vector<std::string>& errors);

    // A reader of a whole document.
    JsonReader(const Json& root, std::string_view file, std::vector<std::string>& errors);

    bool Exists() const { return _value != nullptr; }
    bool IsNull() const { return _value != nullptr && _value->is_null(); }
    // Where this value sits: "" for the document, else like "levels[2].enemies".
    const std::string& Path() const { return _path; }
    // The value itself, or nullptr when absent.
    const Json* Value() const { return _value; }

    // The field `key` of an object, or an absent reader.
    JsonReader operator[](std::string_view key) const;
    // Entry `index` of a list, or an absent reader.
    JsonReader operator[](std::size_t index) const;

    // True when the value is an object. Reports a missing value, a value of another type,
    // and every field not named in `knownFields` (still returning true for those).
    bool ExpectObject(std::initializer_list<std::string_view> knownFields) const;
    // As above, with any field names accepted.
    bool ExpectObject() const;
    // True when the value is a list; reports a missing value or a value of another type.
    bool ExpectArray() const;
    // Entries of a list or fields of an object; 0 for anything else.
    std::size_t Size() const;
    // The fields of an object in document order: name and reader. Empty for anything else.
    std::vector<std::pair<std::string, JsonReader>> Fields() const;

    // Each Read stores the value in `out` and returns true, or reports the problem, leaves
    // `out` unchanged and returns false: absent ("missing required field"), of the wrong type
    // ("expected an integer") or outside the range ("expected a number from 0.1 to 1, got 2").
    bool Read(int& out) const;
    bool Read(int& out, IntRange range) const;
    bool Read(float& out) const;
    bool Read(float& out, FloatRange range) const;
    bool Read(bool& out) const;
    bool Read(std::string& out, Text text = Text::Any) const;

    // Read of the field `key`; absent is an error.
    template <class T, class... Rule> bool Required(std::string_view key, T& out, Rule... rule) const {
        return (*this)[key].Read(out, rule...);
    }
    // Read of the field `key`; absent leaves `out` at its default and returns true.
    template <class T, class... Rule> bool Optional(std::string_view key, T& out, Rule... rule) const {
        const JsonReader field = (*this)[key];
        return !field.Exists() || field.Read(out, rule...);
    }

    // Adds "<file>: <path>: <what>" to the error list (nothing for a reader below a value that
    // was absent or of the wrong type).
    void Error(std::string_view what) const;
    // The number of messages in the shared error list so far, from every reader.
    std::size_t ErrorCount() const { return _errors == nullptr ? 0 : _errors->size(); }

private:
    JsonReader(const Json* value, std::string path, bool quiet, std::string_view file,
               std::vector<std::string>* errors);

    const Json* _value = nullptr;
    std::string _path;
    // Set below an absent or wrongly typed value: its error was reported already.
    bool _quiet = false;
    std::string_view _file;
    std::vector<std::string>* _errors = nullptr;
};

} // namespace Fenwold
