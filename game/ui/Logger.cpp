#include "game/ui/Logger.h"

#include "game/ui/UIFields.h"
#include "platform/core/Console.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <string>

namespace Fenwold {

namespace {
Text* Label() {
    Logger* logger = Logger::instance();
    return logger ? logger->_log.Get() : nullptr;
}
} // namespace

void Logger::Log(std::string_view message) {
    Text* label = Label();
    if (!label) {
        return;
    }
    label->text += std::to_string(_logEntries) + " :: " + std::string(message) + "\n";
    ++_logEntries;
    SaveLog();
}

void Logger::LoadLog() {
    Text* label = Label();
    if (!label || !Storage::Exists(FileName)) {
        return;
    }
    if (auto text = Storage::Read(FileName)) {
        label->text = *text;
    }
}

void Logger::SaveLog() {
    Text* label = Label();
    if (!label) {
        return;
    }
    Console::Log(label->text);
    // A failed write is told on the console by Storage; the label keeps the text.
    Storage::Write(FileName, label->text);
}

void Logger::Awake() {
    s_instance = this;
}

void Logger::Start() {
    LoadLog();
    if (_clearBtn) {
        _clearBtn->onClick.Add(this, [this] {
            if (_log) {
                _log->text.clear();
            }
            SaveLog();
        });
    }
}

void Logger::DescribeFields(UIFields& fields) {
    fields.Reference("_log", _log).Reference("_clearBtn", _clearBtn);
}

} // namespace Fenwold
