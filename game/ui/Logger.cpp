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
    Logger* logger = instance();
    Text* label = Label();
    if (!label) {
        return;
    }
    const std::string entry = std::to_string(_logEntries) + " :: " + std::string(message) + "\n";
    label->text += entry;
    ++_logEntries;
    // The file already holds the label's text before this entry: adding the entry keeps the
    // two the same without rewriting (or echoing) the whole log every time.
    if (!logger->_fileInStep || logger->_fileLength + entry.size() != label->text.size()) {
        SaveLog();
        return;
    }
    Console::Log(entry);
    if (Storage::Append(FileName, entry)) {
        logger->_fileLength = label->text.size();
    } else {
        // Told on the console by Storage; the next entry rewrites the whole file.
        logger->_fileInStep = false;
    }
}

void Logger::LoadLog() {
    Logger* logger = instance();
    Text* label = Label();
    if (!label || !Storage::Exists(FileName)) {
        return;
    }
    if (auto text = Storage::Read(FileName)) {
        label->text = *text;
        logger->_fileInStep = true;
        logger->_fileLength = label->text.size();
    }
}

void Logger::SaveLog() {
    Logger* logger = instance();
    Text* label = Label();
    if (!label) {
        return;
    }
    Console::Log(label->text);
    // A failed write is told on the console by Storage; the label keeps the text.
    logger->_fileInStep = Storage::Write(FileName, label->text);
    logger->_fileLength = label->text.size();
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
