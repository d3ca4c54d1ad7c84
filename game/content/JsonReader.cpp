#include "game/content/JsonReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_set>

namespace Fenwold {

namespace {

// Gives the shortest text that reads back as the same float, so 0.1f prints as "0.1".
// std::to_chars writes no terminator, hence the length comes from result.ptr.
std::string FormatFloat(float value) {
    char buffer[32] = {};
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

// "from A to B", "of at least A", "of at most B" or "" for an unbounded range.
template <class T> std::string DescribeRange(T min, T max, T lowest, T highest, std::string (*format)(T)) {
    // A bound equal to the type's own limit counts as no bound: 1 to INT_MAX gives " of at least
    // 1". The leading space lets the result follow "expected an integer" directly.
    if (min > lowest && max < highest) {
        return " from " + format(min) + " to " + format(max);
    }
    if (min > lowest) {
        return " of at least " + format(min);
    }
    if (max < highest) {
        return " of at most " + format(max);
    }
    return "";
}

std::string FormatInt(long long value) {
    return std::to_string(value);
}

// Builds the document from the parser's events, tracking the path of the value being read
// so that a repeated field name can be reported where it is (the parser would silently keep
// only the last one), a number too large or nesting too deep can be named by its field, and
// nesting is stopped before any reader walking the document could be ended by it. One pass,
// no parent rescanned: a list of a million objects costs a million steps.
class ContentSax {
public:
    using Json = JsonReader::Json;
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    ContentSax(std::string_view file, std::vector<std::string>& errors) : _file(file), _errors(errors) {}

    Json& root() { return _root; }
    // Why the parse stopped, when it did.
    std::optional<std::string> stopped;

    bool null() { return Value(nullptr); }
    bool boolean(bool value) { return Value(value); }
    bool number_integer(number_integer_t value) { return Value(value); }
    bool number_unsigned(number_unsigned_t value) { return Value(value); }
    bool number_float(number_float_t value, const string_t&) { return Value(value); }
    bool string(string_t& value) { return Value(std::move(value)); }
    bool binary(binary_t& value) { return Value(Json::binary(std::move(value))); }

    bool start_object(std::size_t) { return Open(false, Json::object()); }
    bool start_array(std::size_t) { return Open(true, Json::array()); }
    bool key(string_t& name) {
        Frame& frame = _frames.back();
        frame.key = name;
        Json::object_t& object = *frame.value->get_ptr<Json::object_t*>();
        if (frame.keys.insert(name).second) {
            // A new key goes at the end without a search of the keys before it.
            object.Container::emplace_back(std::move(name), nullptr);
            _slot = &object.Container::back().second;
        } else {
            _errors.push_back(std::string(_file) + ": " + CurrentPath() + ": duplicate field");
            _slot = &object[name];
        }
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    // The parser's exception lives only for this call: what it says is kept.
    bool parse_error(std::size_t byte, const std::string&, const nlohmann::detail::exception& error) {
        _errorId = error.id;
        _errorWhat = error.what();
        _errorByte = byte;
        return false;
    }
    int errorId() const { return _errorId; }
    const std::string& errorWhat() const { return _errorWhat; }
    std::size_t errorByte() const { return _errorByte; }

    // Where the value being parsed sits: "" for the document, else like "a[2].b"; only its
    // first `depth` steps.
    std::string CurrentPath(std::size_t depth = JsonReader::MaxDepth) const {
        std::string path;
        for (std::size_t i = 0; i < _frames.size() && i < depth; ++i) {
            const Frame& frame = _frames[i];
            // Appended piece by piece: a concatenated temporary sets off GCC 12's false
            // -Wrestrict report at -O3.
            if (frame.isArray) {
                path += '[';
                path += std::to_string(frame.index);
                path += ']';
            } else {
                if (!path.empty()) {
                    path += '.';
                }
                path += frame.key;
            }
        }
        return path;
    }

private:
    // Enough of a too deep value's path to find it in the file.
    static constexpr std::size_t ShownDepth = 8;

    struct Frame {
        Json* value = nullptr;
        bool isArray = false;
        std::size_t index = 0;
        std::string key;
        std::unordered_set<std::string> keys;
    };

    // Places a value where the parse stands: the document, the next list entry, the value of
    // the last key. Returns where it went.
    Json* Place(Json&& value) {
        if (_frames.empty()) {
            _root = std::move(value);
            return &_root;
        }
        Frame& frame = _frames.back();
        if (frame.isArray) {
            Json::array_t& array = *frame.value->get_ptr<Json::array_t*>();
            array.push_back(std::move(value));
            return &array.back();
        }
        *_slot = std::move(value);
        return _slot;
    }
    template <class T> bool Value(T&& value) {
        Place(Json(std::forward<T>(value)));
        NextEntry();
        return true;
    }
    bool Open(bool isArray, Json&& empty) {
        if (_frames.size() >= JsonReader::MaxDepth) {
            stopped = CurrentPath(ShownDepth) + (_frames.size() > ShownDepth ? "..." : "");
            return false;
        }
        Json* value = Place(std::move(empty));
        _frames.push_back(Frame{value, isArray, 0, {}, {}});
        return true;
    }
    bool Close() {
        _frames.pop_back();
        NextEntry();
        return true;
    }
    void NextEntry() {
        if (!_frames.empty() && _frames.back().isArray) {
            ++_frames.back().index;
        }
    }

    std::string_view _file;
    std::vector<std::string>& _errors;
    Json _root;
    std::vector<Frame> _frames;
    Json* _slot = nullptr;
    int _errorId = 0;
    std::string _errorWhat;
    std::size_t _errorByte = 0;
};

// nlohmann's id of a number too large for a double.
constexpr int NumberOverflow = 406;

// "line L, column C: <what>" for the character the parser stopped at. nlohmann's own
// message counts a newline as the first character of the next line ("line 4, column 0"), so
// the place is worked out here and only the description after "column N: " is kept.
std::string DescribeParseError(std::string_view text, std::size_t byte, const std::string& what) {
    std::size_t line = 1;
    std::size_t column = 1;
    if (!text.empty() && byte > 0) {
        const std::size_t at = std::min<std::size_t>(byte, text.size()) - 1;
        const std::string_view before = text.substr(0, at);
        const std::size_t lineStart = before.rfind('\n');
        line += static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
        column = lineStart == std::string_view::npos ? at + 1 : at - lineStart;
    }
    const std::size_t columnMarker = what.find(", column ");
    const std::size_t colon =
        columnMarker == std::string::npos ? std::string::npos : what.find(": ", columnMarker);
    const std::string description = colon == std::string::npos ? what : what.substr(colon + 2);
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + description;
}

// Builds the same form as JsonReader::Error, such as "x.json: a[2]: expected a list"; a fault of
// the whole document has no path part.
std::string Located(std::string_view file, const std::string& path, const std::string& what) {
    return std::string(file) + ": " + (path.empty() ? "" : path + ": ") + what;
}

} // namespace

std::optional<JsonReader::Json> JsonReader::Parse(std::string_view text, std::string_view file,
                                                  std::vector<std::string>& errors) {
    if (text.size() > MaxFileSize) {
        errors.push_back(std::string(file) + ": larger than " + std::to_string(MaxFileSize) +
                         " bytes, the most a content file may hold");
        return std::nullopt;
    }
    ContentSax sax(file, errors);
    if (Json::sax_parse(text.begin(), text.end(), &sax, nlohmann::detail::input_format_t::json,
                        /*strict=*/true,
                        /*ignore_comments=*/true)) {
        return std::move(sax.root());
    }
    if (sax.stopped) {
        errors.push_back(Located(file, *sax.stopped,
                                 "nested deeper than " + std::to_string(MaxDepth) + " lists and objects"));
    } else if (sax.errorId() == NumberOverflow) {
        // A number beyond a double ("1e400"): the parser stops at it, so it is named where
        // it stands, with the text the parser quotes.
        const std::string& what = sax.errorWhat();
        const std::size_t quote = what.find('\'');
        const std::string number =
            quote == std::string::npos ? std::string() : what.substr(quote + 1, what.rfind('\'') - quote - 1);
        errors.push_back(
            Located(file, sax.CurrentPath(), "number out of range" + (number.empty() ? "" : ": " + number)));
    } else {
        errors.push_back(std::string(file) + ": " +
                         DescribeParseError(text, sax.errorByte(), sax.errorWhat()));
    }
    return std::nullopt;
}

JsonReader::JsonReader(const Json& root, std::string_view file, std::vector<std::string>& errors)
    : JsonReader(&root, "", false, file, &errors) {}

JsonReader::JsonReader(const Json* value, std::string path, bool quiet, std::string_view file,
                       std::vector<std::string>* errors)
    : _value(value), _path(std::move(path)), _quiet(quiet), _file(file), _errors(errors) {}

// A key absent from an object gives a reader that reports "missing required field" when required.
// If this value is itself missing or no object, the child is quiet instead, and the fault is left
// for this reader's own check to report; a caller that skips that check hears nothing.
JsonReader JsonReader::operator[](std::string_view key) const {
    std::string path = _path.empty() ? std::string(key) : _path + "." + std::string(key);
    if (_value == nullptr || !_value->is_object()) {
        return JsonReader(nullptr, std::move(path), true, _file, _errors);
    }
    const auto found = _value->find(key);
    const Json* child = found == _value->end() ? nullptr : &*found;
    return JsonReader(child, std::move(path), _quiet, _file, _errors);
}

// An index past the end of a list gives a missing child that still reports; indexing anything but
// a list gives a quiet one.
JsonReader JsonReader::operator[](std::size_t index) const {
    std::string path = _path + "[" + std::to_string(index) + "]";
    if (_value == nullptr || !_value->is_array()) {
        return JsonReader(nullptr, std::move(path), true, _file, _errors);
    }
    const Json* child = index < _value->size() ? &(*_value)[index] : nullptr;
    return JsonReader(child, std::move(path), _quiet, _file, _errors);
}

// Unknown fields are reported but do not make it fail, so the caller still reads the known ones. A
// known field that is absent is not noticed here; that is left to the read of that field.
bool JsonReader::ExpectObject(std::initializer_list<std::string_view> knownFields) const {
    if (!ExpectObject()) {
        return false;
    }
    for (auto it = _value->begin(); it != _value->end(); ++it) {
        bool known = false;
        for (std::string_view name : knownFields) {
            known = known || name == it.key();
        }
        if (!known) {
            std::string expected;
            for (std::string_view name : knownFields) {
                expected += (expected.empty() ? "" : ", ") + std::string(name);
            }
            (*this)[it.key()].Error("unknown field (known fields: " + expected + ")");
        }
    }
    return true;
}

bool JsonReader::ExpectObject() const {
    // A null pointer means the value is absent. A JSON null in the file is a present value and
    // gets the "expected an object" message instead.
    if (_value == nullptr) {
        Error("missing required field");
        return false;
    }
    if (!_value->is_object()) {
        Error("expected an object");
        return false;
    }
    return true;
}

bool JsonReader::ExpectArray() const {
    if (_value == nullptr) {
        Error("missing required field");
        return false;
    }
    if (!_value->is_array()) {
        Error("expected a list");
        return false;
    }
    return true;
}

std::size_t JsonReader::Size() const {
    // The type test matters because Json::size returns 1 for a number or a string.
    if (_value == nullptr || !(_value->is_array() || _value->is_object())) {
        return 0;
    }
    return _value->size();
}

std::vector<std::pair<std::string, JsonReader>> JsonReader::Fields() const {
    std::vector<std::pair<std::string, JsonReader>> fields;
    if (_value == nullptr || !_value->is_object()) {
        return fields;
    }
    fields.reserve(_value->size());
    for (auto it = _value->begin(); it != _value->end(); ++it) {
        // Made through operator[], so that each reader carries its own path for messages.
        fields.emplace_back(it.key(), (*this)[it.key()]);
    }
    return fields;
}

bool JsonReader::Read(int& out) const {
    return Read(out, IntRange{});
}

bool JsonReader::Read(float& out) const {
    return Read(out, FloatRange{});
}

bool JsonReader::Read(int& out, IntRange range) const {
    if (_value == nullptr) {
        Error("missing required field");
        return false;
    }
    // A number written 5.0 is parsed as floating point and is refused here.
    if (!_value->is_number_integer()) {
        Error("expected an integer");
        return false;
    }
    const long long lowest = std::max<long long>(range.min, INT_MIN);
    const long long highest = std::min<long long>(range.max, INT_MAX);
    // Unsigned values above the signed range are out of range in any case.
    const bool fits = !_value->is_number_unsigned() || _value->get<unsigned long long>() <= INT_MAX;
    // The 0 is a filler for a value too large to convert; the test below looks at `fits` first. So
    // 3000000000 is refused by `fits`, and -3000000000, which is signed, by the lower bound.
    const long long value = fits ? _value->get<long long>() : 0;
    if (!fits || value < lowest || value > highest) {
        const std::string bounds = DescribeRange<long long>(lowest, highest, INT_MIN, INT_MAX, FormatInt);
        // With a range of 1 to 100 and a value of 0 this reads "expected an integer from 1 to 100,
        // got 0".
        Error("expected an integer" + (bounds.empty() ? " from -2147483648 to 2147483647" : bounds) +
              ", got " + _value->dump());
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

bool JsonReader::Read(float& out, FloatRange range) const {
    if (_value == nullptr) {
        Error("missing required field");
        return false;
    }
    // Integers pass as well, so 3 may be written for 3.0.
    if (!_value->is_number()) {
        Error("expected a number");
        return false;
    }
    const float inf = std::numeric_limits<float>::infinity();
    // Narrowed before the checks, so bounds are compared as floats. A value such as 1e39 fits a
    // double and passes the parse, but not a float, which the finiteness test catches.
    const float value = _value->get<float>();
    if (!std::isfinite(value) || value < range.min || value > range.max) {
        const std::string bounds = DescribeRange<float>(range.min, range.max, -inf, inf, FormatFloat);
        Error("expected a number" + (bounds.empty() ? " within the float range" : bounds) + ", got " +
              _value->dump());
        return false;
    }
    out = value;
    return true;
}

bool JsonReader::Read(bool& out) const {
    if (_value == nullptr) {
        Error("missing required field");
        return false;
    }
    // No conversion is made: 0, 1 and "true" in quotes are refused.
    if (!_value->is_boolean()) {
        Error("expected true or false");
        return false;
    }
    out = _value->get<bool>();
    return true;
}

bool JsonReader::Read(std::string& out, Text text) const {
    // Chosen once, so that a wrong type and a forbidden empty string give the same message.
    const char* expected = text == Text::NonEmpty ? "expected a non-empty string" : "expected a string";
    if (_value == nullptr) {
        Error("missing required field");
        return false;
    }
    if (!_value->is_string()) {
        Error(expected);
        return false;
    }
    const std::string& value = _value->get_ref<const std::string&>();
    if (text == Text::NonEmpty && value.empty()) {
        Error(expected);
        return false;
    }
    out = value;
    return true;
}

// The list is reached through a pointer, which lets const readers add to it. Quiet readers leave
// it unchanged, so a count of errors does not grow through them.
void JsonReader::Error(std::string_view what) const {
    if (_quiet || _errors == nullptr) {
        return;
    }
    std::string message(_file);
    message += ": ";
    if (!_path.empty()) {
        message += _path + ": ";
    }
    message += what;
    _errors->push_back(std::move(message));
}

} // namespace Fenwold
