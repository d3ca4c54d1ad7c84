/*
 * Feeds arbitrary bytes to the reader of one content file and returns nothing when that reader
 * behaved, or a sentence saying how it did not. The layout file is parsed alone; any other file is
 * swapped into a replay of the whole folder, where the shipped documents stand in for its
 * neighbours and each reader adds to one shared config and one error list. Rejecting the input is
 * a normal outcome: messages are expected, and what counts is their form and that no exception
 * escaped a reader.
 */
#include "fuzz/ContentFileFuzz.h"

#include "fuzz/FuzzContent.h"
#include "game/content/ArenasJson.h"
#include "game/content/CompanionJson.h"
#include "game/content/ContentContext.h"
#include "game/content/ContentFiles.h"
#include "game/content/ContentLoader.h"
#include "game/content/CortegeJson.h"
#include "game/content/CreaturesJson.h"
#include "game/content/EnvironmentJson.h"
#include "game/content/JsonReader.h"
#include "game/content/LevelsJson.h"
#include "game/content/LobbyJson.h"
#include "game/content/ProgressionJson.h"
#include "game/content/UiLayoutJson.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>

namespace Fenwold {

namespace {

using ReadFile = void (*)(const JsonReader&, ContentContext&);

// Null for a name with no reader. The map keys are views of string literals, so they stay valid
// for the life of the process.
ReadFile ReaderOf(std::string_view file) {
    static const std::map<std::string_view, ReadFile> readers = {{"creatures.json", CreaturesJson::Read},
                                                                 {"levels.json", LevelsJson::Read},
                                                                 {"progression.json", ProgressionJson::Read},
                                                                 {"environment.json", EnvironmentJson::Read},
                                                                 {"cortege.json", CortegeJson::Read},
                                                                 {"arenas.json", ArenasJson::Read},
                                                                 {"lobby.json", LobbyJson::Read},
                                                                 {"companion.json", CompanionJson::Read}};
    const auto it = readers.find(file);
    return it == readers.end() ? nullptr : it->second;
}

// The shipped files' documents, parsed once: the files around the one an input stands for.
const std::map<std::string_view, JsonReader::Json>& ShippedDocuments() {
    // Built on the first call and kept, so later inputs pay only for parsing their own bytes.
    static const std::map<std::string_view, JsonReader::Json> documents = [] {
        std::map<std::string_view, JsonReader::Json> parsed;
        for (const std::string_view file : ContentLoader::Files) {
            std::vector<std::string> errors;
            const std::optional<std::string> text = ContentFiles::ReadWholeFile(FuzzContent::Folder() / file);
            std::optional<JsonReader::Json> document;
            if (text) {
                document = JsonReader::Parse(*text, file, errors);
            }
            // Ends the process instead of reporting a fault, since a broken setup says nothing
            // about the input. Once this has passed for each name, Check can use at() and call
            // ReaderOf's result without testing them again.
            if (!document || ReaderOf(file) == nullptr) {
                std::fprintf(stderr, "fuzz: the shipped %.*s cannot be read here\n", int(file.size()),
                             file.data());
                std::abort();
            }
            parsed.emplace(file, std::move(*document));
        }
        return parsed;
    }();
    return documents;
}

std::optional<std::string> Judge(const std::vector<std::string>& errors) {
    for (const std::string& line : errors) {
        // For example, "content/levels.json: ..." passes, while a line starting "levels.json" is
        // returned as the fault.
        if (!line.starts_with("content/")) {
            return "a message that names no content file: " + line;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> ContentFileFuzz::Check(std::string_view file, std::string_view bytes) {
    const std::string label = "content/" + std::string(file);
    if (file == UiLayoutJson::FileName) {
        const UiLayoutJson::Result ui = UiLayoutJson::Parse(bytes, label);
        // Success and an empty message list must go together: a good layout with one message gives
        // true != false, and a failed one with none gives false != true.
        if (ui.Ok() != ui.errors.empty()) {
            return std::string("a layout ") + (ui.Ok() ? "with" : "without") + " messages";
        }
        // The layout reader's last guard turns an exception into this message.
        for (const std::string& line : ui.errors) {
            if (line.starts_with(label + ": could not be read: ")) {
                return "a value used without a check: " + line;
            }
        }
        return Judge(ui.errors);
    }
    if (ReaderOf(file) == nullptr) {
        return "no reader for " + label;
    }

    const auto& shipped = ShippedDocuments();
    // Made anew for each input, so nothing read from earlier bytes can affect this result.
    ConfigMaster config;
    ContentContext context{config, false};
    std::vector<std::string> errors;
    // As the content loader reads a folder: every file in its order, each after the last.
    for (const std::string_view name : ContentLoader::Files) {
        const std::string nameLabel = "content/" + std::string(name);
        try {
            if (name == file) {
                // Bytes that do not parse skip this reader but not the loop: the files after it
                // are still read, against a config that lacks this one's data.
                const std::optional<JsonReader::Json> document = JsonReader::Parse(bytes, nameLabel, errors);
                if (document) {
                    ReaderOf(name)(JsonReader(*document, nameLabel, errors), context);
                }
            } else {
                // Shipped files share the error list, so a message they give because of the
                // swapped file is judged too.
                ReaderOf(name)(JsonReader(shipped.at(name), nameLabel, errors), context);
            }
        } catch (const std::exception& failure) {
            // The loader would turn this into a message; a reader that checks every value
            // before using it never gets here.
            return "a value used without a check: " + nameLabel + ": " + failure.what();
        }
    }
    return Judge(errors);
}

} // namespace Fenwold
