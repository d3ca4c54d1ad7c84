/*
 * Decides whether a script is a recording and, if so, sets the run up to repeat it. Prepare reads
 * the header, compares version and content, then copies the recorded settings into `options`,
 * picks a data folder and has ReplayFolder fill it. The comparisons come first, so a recording
 * they refuse leaves `options` as it was.
 */
#include "app/ReplayStart.h"

#include "app/ContentHash.h"
#include "app/RecordingHeader.h"
#include "app/ReplayFolder.h"
#include "app/TemporaryFolder.h"
#include "app/TerminalText.h"

#include <ostream>

#ifndef FENWOLD_VERSION
#define FENWOLD_VERSION "0"
#endif

namespace Fenwold {

std::string ReplayStart::Version() {
    return FENWOLD_VERSION;
}

ReplayStart::Result ReplayStart::Prepare(std::istream& script, SimOptions& options, bool force,
                                         TemporaryFolder& temporary, std::ostream& err) {
    Result result;
    const RecordingHeaderRead read = RecordingHeader::From(script);
    result.recording = read.recording;
    // With 12 lines read, the script's numbering goes on at 13.
    result.firstLine = read.lines + 1;
    if (!read.recording) {
        if (!read.error.empty()) {
            err << read.error << '\n';
            result.code = 2;
        }
        return result;
    }
    // Failure is the default from here on, so each early return below reports 2 and only the last
    // step sets 0.
    result.code = 2;
    if (!read.error.empty()) {
        err << TerminalText::Escape(read.error) << '\n';
        return result;
    }
    const RecordingHeader& header = read.header;
    if (!force && header.version != Version()) {
        err << "line " << header.versionLine << ": recorded by version "
            << TerminalText::Escape(header.version) << " of the game, this is " << Version()
            << ": it may not replay the same (--force replays it anyway)\n";
        return result;
    }
    // `force` skips the comparison that follows, not this read: an unreadable content folder stops
    // the replay either way.
    const std::optional<std::string> content = ContentHash::Of(options.contentDir);
    if (!content) {
        err << "--content " << TerminalText::Escape(options.contentDir.string())
            << ": cannot read the content folder\n";
        return result;
    }
    if (!force && header.content != *content) {
        err << "line " << header.contentLine << ": recorded with content "
            << TerminalText::Escape(header.content) << ", the content in "
            << TerminalText::Escape(options.contentDir.string()) << " is " << *content
            << ": a content file differs, so it would not replay the same (--force replays it anyway)\n";
        return result;
    }
    options.seed = header.seed;
    options.clock = header.clock;
    options.frameDt = header.frameDt;
    options.fixedDt = header.fixedDt;
    if (options.dataDir.empty()) {
        // `temporary` is the caller's object, so it outlives this call, as the path stored in
        // `options` needs.
        if (!temporary.Make("fenwold-replay")) {
            err << "cannot make a temporary data folder for the replay\n";
            return result;
        }
        options.dataDir = temporary.path();
    }
    std::string error;
    // Notes about files moved aside go to `err` too, so text there does not by itself mean
    // failure.
    if (!ReplayFolder::Restore(options.dataDir, header.save, header.backup, err, error)) {
        err << error << '\n';
        return result;
    }
    result.code = 0;
    return result;
}

} // namespace Fenwold
