#pragma once

#include "game/content/JsonReader.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace Fenwold {

// Readers of two shapes several content files share, reporting through JsonReader.
namespace JsonKeyedList {

// A list of keys [time, value], at least one, in increasing time order (a curve, a colour
// gradient). `shape` names a key in messages ("[time, value]"). For each key whose time
// reads, `readKey(time, valueReader)` reads the value and keeps the key, returning false
// when the value is wrong (the key is then left out). A key out of time order is kept and
// reported at its time. True when every key read.
template <class ReadKey>
bool Read(const JsonReader& list, std::string_view shape, JsonReader::FloatRange timeRange, ReadKey readKey) {
    if (!list.ExpectArray()) {
        return false;
    }
    if (list.Size() == 0) {
        list.Error("expected at least one key " + std::string(shape));
        return false;
    }
    bool ok = true;
    bool any = false;
    float last = 0.0f;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const JsonReader key = list[i];
        if (!key.ExpectArray()) {
            ok = false;
            continue;
        }
        if (key.Size() != 2) {
            key.Error("expected a key " + std::string(shape));
            ok = false;
            continue;
        }
        float time = 0.0f;
        if (!key[std::size_t(0)].Read(time, timeRange) || !readKey(time, key[std::size_t(1)])) {
            ok = false;
            continue;
        }
        if (any && !(time > last)) {
            key[std::size_t(0)].Error("expected keys in increasing time order");
            ok = false;
        }
        last = time;
        any = true;
    }
    return ok;
}

// A name from a fixed list, stored as its value. Absent leaves `out` as it is (true); a
// name not in the list is reported with the accepted ones.
template <class E, std::size_t N>
bool ReadName(const JsonReader& field, E& out, const std::array<std::pair<std::string_view, E>, N>& names) {
    if (!field.Exists()) {
        return true;
    }
    std::string text;
    if (!field.Read(text)) {
        return false;
    }
    std::string expected;
    for (const auto& [name, value] : names) {
        if (name == text) {
            out = value;
            return true;
        }
        expected += (expected.empty() ? "" : ", ") + std::string("\"") + std::string(name) + "\"";
    }
    field.Error("expected one of " + expected + ", got \"" + text + "\"");
    return false;
}

} // namespace JsonKeyedList

} // namespace Fenwold
