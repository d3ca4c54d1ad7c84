#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>

namespace Fenwold::Testing {

// A copy of the tests' content in a folder named "content" (so messages read like the ones
// designers see), for a test that changes one file of it:
//
//   Testing::PatchedContent content;                       // its own temporary folder
//   content.Patch("lobby.json", [](nlohmann::json& j) { j["cells"] = 3; });
//   ContentLoader::Validate(content.dir());
//
// Made on a folder the test already owns (`PatchedContent(folder)`), the copy is
// `folder/content` and is left for that folder's owner to remove; else the copy's own
// temporary folder is removed with it.
class PatchedContent {
public:
    PatchedContent() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fenwold-content-XXXXXX").string();
        if (::mkdtemp(pattern.data())) {
            _owned = pattern;
            Copy(_owned);
        } else {
            ADD_FAILURE() << "no temporary folder for the content";
        }
    }
    explicit PatchedContent(const std::filesystem::path& folder) { Copy(folder); }
    ~PatchedContent() {
        if (!_owned.empty()) {
            std::error_code error;
            std::filesystem::remove_all(_owned, error);
        }
    }
    PatchedContent(const PatchedContent&) = delete;
    PatchedContent& operator=(const PatchedContent&) = delete;

    const std::filesystem::path& dir() const { return _dir; }
    std::filesystem::path operator/(const std::string& file) const { return _dir / file; }

    // Reads `file` (comments allowed, as the game reads it), lets `patch` change it and
    // writes it back indented. Json::ordered_json keeps the file's field order.
    template <class Json = nlohmann::json>
    void Patch(const std::string& file, const std::type_identity_t<std::function<void(Json&)>>& patch) const {
        Json document = Json::parse(Read(file), nullptr, true, true);
        patch(document);
        Write(file, document.dump(2));
    }
    // Replaces the text of `file` with what `edit` makes of it.
    void Edit(const std::string& file, const std::function<std::string(std::string)>& edit) const {
        Write(file, edit(Read(file)));
    }
    std::string Read(const std::string& file) const {
        std::ifstream in(_dir / file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(_dir / file, std::ios::binary) << text;
    }
    void Remove(const std::string& file) const { std::filesystem::remove(_dir / file); }

private:
    void Copy(const std::filesystem::path& folder) {
        _dir = folder / "content";
        std::filesystem::create_directories(folder);
        std::filesystem::copy(FENWOLD_CONTENT_DIR, _dir, std::filesystem::copy_options::recursive);
    }

    std::filesystem::path _owned;
    std::filesystem::path _dir;
};

} // namespace Fenwold::Testing
