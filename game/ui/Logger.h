#pragma once

#include "game/ui/UIBindable.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Fenwold {

class Button;
class Text;

// The on-screen diagnostic log. Its label holds the whole log text, which is kept in
// log.txt in the data folder. Entries read "<n> :: <message>\n", n counting the entries
// written since the process started, from 0; the file keeps the text of earlier runs
// until the clear button empties it. An entry is added at the end of the file and only the
// entry is echoed on the diagnostic console, so a long log costs no more per entry than a
// short one; the file is rewritten whole only when it may differ from the label (before it
// was loaded or saved, or after a failed write).
//
// One Logger in the scene; the static operations work through it and do nothing without
// one. The game itself writes no entries: the log shows what was written to it.
class Logger : public ComponentOf<Logger>, public UIBindable {
public:
    static constexpr std::string_view FileName = "log.txt";

    // Authored.
    Ref<Text> _log;
    Ref<Button> _clearBtn;

    // Appends one entry to the label and counts it; the entry goes to the console and to the
    // end of log.txt (or SaveLog() when the file may not hold the label's text).
    static void Log(std::string_view message);
    // The label's text becomes log.txt's whole content when the file exists.
    static void LoadLog();
    // The label's whole text to the console, then to log.txt (replacing it).
    static void SaveLog();

    static Logger* instance() { return s_instance.Get(); }
    static int logEntries() { return _logEntries; }
    // Back to a fresh process's count (tests).
    static void ResetEntryCount() { _logEntries = 0; }

    void Awake() override;
    // LoadLog(), then the clear button empties the label and saves.
    void Start() override;
    void DescribeFields(UIFields& fields) override;

private:
    // True while log.txt holds exactly the label's first _fileLength bytes, as last loaded
    // or written; an entry is then appended rather than the whole text rewritten.
    bool _fileInStep = false;
    std::size_t _fileLength = 0;

    static inline Ref<Logger> s_instance;
    static inline int _logEntries = 0;
};

} // namespace Fenwold
