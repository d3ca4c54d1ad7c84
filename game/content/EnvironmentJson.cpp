/*
 * Checks the parsed environment file and copies it into the configuration, giving up on the names
 * when their list is missing, misshapen or empty.
 */
#include "game/content/EnvironmentJson.h"

namespace Fenwold {

void EnvironmentJson::Read(const JsonReader& root, ContentContext& context) {
    EnvironmentConfig& environment = context.config.environment;
    if (!root.ExpectObject({"changeInterval", "environments"})) {
        return;
    }
    root.Optional("changeInterval", environment.changeInterval, JsonReader::FloatRange{1.0f});

    const JsonReader list = root["environments"];
    if (!list.ExpectArray()) {
        return;
    }
    if (list.Size() == 0) {
        list.Error("expected at least one environment");
        return;
    }
    for (std::size_t i = 0; i < list.Size(); ++i) {
        std::string name;
        list[i].Read(name, JsonReader::Text::NonEmpty);
        // A name that failed its check is added as an empty string, keeping positions equal to the
        // file's.
        environment.environments.push_back(std::move(name));
    }
}

} // namespace Fenwold
