/*
 * Stores a material's float properties under integer numbers, with one process-wide table turning
 * names into numbers and back. PropertyToID hands out the numbers, and the member functions search
 * the material's own list for them, so one number serves every material.
 */
#include "platform/render/Material.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <unordered_map>

namespace Fenwold {

namespace {
// `ids` holds each name's index in `names`, so the two must grow together.
struct PropertyNames {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};
PropertyNames& Names() {
    // Built on first use, so static initialisers elsewhere can already ask for numbers.
    static PropertyNames table;
    return table;
}
} // namespace

int Material::PropertyToID(std::string_view propertyName) {
    PropertyNames& table = Names();
    const std::string key(propertyName);
    auto it = table.ids.find(key);
    if (it != table.ids.end()) {
        return it->second;
    }
    // The next free index becomes the number: 0 for the first name, 1 for the second. Entries are
    // never removed, so numbers stay valid.
    const int id = static_cast<int>(table.names.size());
    table.names.push_back(key);
    table.ids.emplace(key, id);
    return id;
}

const std::string& Material::PropertyName(int id) {
    static const std::string none;
    const PropertyNames& table = Names();
    return id >= 0 && id < static_cast<int>(table.names.size()) ? table.names[static_cast<std::size_t>(id)]
                                                                : none;
}

bool Material::HasProperty(int id) const {
    return std::any_of(_floats.begin(), _floats.end(), [id](const auto& p) { return p.first == id; });
}

float Material::GetFloat(int id, float fallback) const {
    for (const auto& [key, value] : _floats) {
        if (key == id) {
            return value;
        }
    }
    return fallback;
}

void Material::SetFloat(int id, float value) {
    assert(!PropertyName(id).empty() && "SetFloat: use a number from PropertyToID");
    for (auto& [key, current] : _floats) {
        if (key == id) {
            current = value;
            return;
        }
    }
    // New properties go at the end and changed ones keep their place, which preserves the order of
    // first setting.
    _floats.emplace_back(id, value);
}

} // namespace Fenwold
