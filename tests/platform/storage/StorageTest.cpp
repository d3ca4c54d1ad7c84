// Storage on the real file system, in a fresh temporary folder per test.

#include "platform/storage/Storage.h"
#include "platform/core/Console.h"
#include "platform/storage/FileFaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace Fenwold;
namespace fs = std::filesystem;

namespace {

// Runs Storage against real files and checks both what it returns and what is left on disk. Each
// test gets its own new folder, which becomes the data folder before the test body starts and is
// deleted afterwards; Storage is called through static functions, so that setting is shared state.
// Files, links and pipes are planted directly through the file system, while FileFaults makes
// chosen system calls fail and Console::Capture collects the messages. The folder listing then
// shows whether a temporary was left behind.
class StorageTest : public ::testing::Test {
protected:
    StorageTest() {
        std::string pattern = (fs::path(::testing::TempDir()) / "fenwold-storage-XXXXXX").string();
        // mkdtemp writes the unique name over the six X's, so it needs a writable buffer, and it
        // returns a pointer into that buffer. The assignment copies the name before pattern goes
        // out of scope.
        folder = ::mkdtemp(pattern.data());
        EXPECT_TRUE(Storage::SetDataFolder(folder));
    }
    // The owner's rights are given back first, since a folder without them could not be listed or
    // emptied. The error code overload reports a failed removal without throwing from the
    // destructor, and links are removed themselves, not what they point to.
    ~StorageTest() override {
        ::chmod(folder.c_str(), 0700);
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // Lists folders, pipes and links as well as plain files, but does not go into subfolders.
    // Directory order is unspecified, so the names are sorted to compare with a fixed list.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder;
};

// Sets or clears an environment variable for one test, then puts it back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // The old value is copied before the variable changes, because the pointer from getenv may
        // not outlive a setenv or unsetenv.
        if (const char* old = std::getenv(name)) {
            _old = old;
        }
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (_old) {
            ::setenv(_name, _old->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }

private:
    const char* _name;
    // Empty when the variable was not set at all, which is restored by unsetting it and not by
    // setting an empty value.
    std::optional<std::string> _old;
};

} // namespace

TEST_F(StorageTest, WriteReplacesTheWholeFileAndLeavesNoTemporary) {
    EXPECT_FALSE(Storage::Exists("save.json"));
    EXPECT_EQ(Storage::Read("save.json"), std::nullopt);
    ASSERT_TRUE(Storage::Write("save.json", "a much longer first content"));
    // The second content is shorter on purpose: writing over the old file without cutting it would
    // leave the tail of the first.
    ASSERT_TRUE(Storage::Write("save.json", "short"));
    EXPECT_TRUE(Storage::Exists("save.json"));
    EXPECT_EQ(Storage::Read("save.json"), "short");
    EXPECT_EQ(Files(), std::vector<std::string>{"save.json"});
    ASSERT_TRUE(Storage::Write("empty", ""));
    EXPECT_EQ(Storage::Read("empty"), "");
    std::string big(3 << 20, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) {
        // The cast keeps the low eight bits, so index 37 gives 259 and is stored as 3. As 7 is
        // odd, all 256 byte values occur, zero bytes and line ends among them.
        big[i] = static_cast<char>(i * 7);
    }
    ASSERT_TRUE(Storage::Write("big.bin", big));
    EXPECT_EQ(Storage::Read("big.bin"), big);
}

// A replace that fails at any of its calls, as on a full disk or a failing device.
struct FailedCall {
    const char* name;
    FileFaults::Rule rule;
    // Only the flush case asks for Durable, as a cached write makes no fsync call that could fail.
    Storage::Durability durability = Storage::Durability::Cached;
};

// Lets GoogleTest print the case by name. It is found through the argument's namespace, so it has
// to stay beside FailedCall.
void PrintTo(const FailedCall& c, std::ostream* out) {
    *out << c.name;
}

class StorageFailedReplace : public StorageTest, public ::testing::WithParamInterface<FailedCall> {};

TEST_P(StorageFailedReplace, AFailedReplaceKeepsTheOldContentAndLeavesNoTemporary) {
    // Written before the faults exist, so there is old content for the failed replace to preserve.
    ASSERT_TRUE(Storage::Write("save.json", "old"));
    FileFaults faults;
    faults.Add(GetParam().rule);
    Console::Capture capture;
    EXPECT_FALSE(Storage::Write("save.json", "new content", GetParam().durability));
    EXPECT_TRUE(capture.Contains("save.json"));
    ASSERT_FALSE(capture.Lines().empty());
    EXPECT_EQ(capture.Lines().at(0).level, Console::Level::Error);
    EXPECT_EQ(Storage::Read("save.json"), "old");
    EXPECT_EQ(Files(), std::vector<std::string>{"save.json"});
}

using Call = FileFaults::Call;
// Each row breaks one step of a replace: create, write, flush, close or rename. Rules that name
// save.json.tmp hit only the temporary, so the Read that checks the old content afterwards can
// still open and close save.json.
INSTANTIATE_TEST_SUITE_P(Calls, StorageFailedReplace,
                         ::testing::Values(FailedCall{"CreateRefused", {Call::Open, EACCES, "save.json.tmp"}},
                                           FailedCall{"DiskFull", {Call::Write, ENOSPC}},
                                           // No error and no progress, for ever: it must give up, not spin.
                                           FailedCall{"WriteTakesNothing", {Call::Write, 0, "", 0, -1}},
                                           FailedCall{"InterruptedForEver", {Call::Write, EINTR, "", 0, -1}},
                                           FailedCall{"FlushFails",
                                                      {Call::Fsync, EIO, "save.json.tmp"},
                                                      Storage::Durability::Durable},
                                           FailedCall{"CloseFails", {Call::Close, EIO, "save.json.tmp"}},
                                           FailedCall{"RenameRefused", {Call::Rename, EACCES}}),
                         [](const ::testing::TestParamInfo<FailedCall>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(StorageTest, InterruptedAndStalledCallsAreTriedAgain) {
    FileFaults faults;
    faults.Add({Call::Open, EINTR, "", 0, 3});
    faults.Add({Call::Write, EINTR, "", 0, 3});
    faults.Add({Call::Write, 0, "", 3, 2});
    faults.Add({Call::Read, EINTR, "", 0, 3});
    // A write may take part of the bytes: the rest follows.
    const std::string bytes(20000, 'x');
    ASSERT_TRUE(Storage::Write("save.json", bytes));
    EXPECT_EQ(Storage::Read("save.json"), bytes);
    // Failed calls count too: writes 1 to 3 are interrupted, 4 and 5 take nothing because the
    // second rule lets three go by first, and the sixth takes all 20000 bytes, which makes 6.
    EXPECT_EQ(faults.Count(Call::Write), 3 + 2 + 1);
}

TEST_F(StorageTest, ADurableWriteFlushesTheFileAndItsFolderAndACachedOneNeither) {
    FileFaults faults;
    ASSERT_TRUE(Storage::Write("save.json", "cached"));
    EXPECT_EQ(faults.Count(Call::Fsync), 0);
    ASSERT_TRUE(Storage::Write("save.json", "durable", Storage::Durability::Durable));
    // The flush is seen under the temporary's name, so it comes before the rename. The folder is
    // flushed as well because the rename is a change to the folder; the total of 2 shows there are
    // no other flushes.
    EXPECT_EQ(faults.Count(Call::Fsync, "save.json.tmp"), 1);
    EXPECT_EQ(faults.Count(Call::Fsync, folder.filename().string()), 1);
    EXPECT_EQ(faults.Count(Call::Fsync), 2);
    EXPECT_EQ(Storage::Read("save.json"), "durable");
}

TEST_F(StorageTest, AFolderThatCannotBeFlushedFailsADurableWriteAfterTheReplace) {
    FileFaults faults;
    faults.Add({Call::Fsync, EIO, folder.filename().string()});
    Console::Capture capture;
    // False does not always mean that the old content is still there: the folder is flushed last,
    // when the rename has already happened.
    EXPECT_FALSE(Storage::Write("save.json", "new", Storage::Durability::Durable));
    EXPECT_TRUE(capture.Contains("flush the folder"));
    // The content is in place; only its survival of a power loss is not certain.
    EXPECT_EQ(Storage::Read("save.json"), "new");
}

// What a read finds in each kind of file, and that none of them can hang or exhaust it.
TEST_F(StorageTest, ReadFileSaysWhyThereIsNoText) {
    using Status = Storage::ReadResult::Status;
    struct Case {
        const char* name;
        std::function<void(const fs::path& path, FileFaults& faults)> make;
        Status status;
        // The errno expected in the result, or 0 where the file was turned down for its kind or
        // size and no system call failed.
        int error;
    };
    const Case cases[] = {
        {"missing", [](const fs::path&, FileFaults&) {}, Status::Missing, ENOENT},
        {"a dangling link", [](const fs::path& p, FileFaults&) { fs::create_symlink("nowhere", p); },
         Status::Missing, ENOENT},
        {"a folder", [](const fs::path& p, FileFaults&) { fs::create_directory(p); }, Status::NotAFile, 0},
        // Opened for reading, a pipe with no writer would wait for one for ever.
        {"a pipe", [](const fs::path& p, FileFaults&) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         Status::NotAFile, 0},
        // Endless bytes: read whole, it would take all the memory there is.
        {"a link to /dev/zero", [](const fs::path& p, FileFaults&) { fs::create_symlink("/dev/zero", p); },
         Status::NotAFile, 0},
        {"a link loop", [](const fs::path& p, FileFaults&) { fs::create_symlink(p.filename(), p); },
         Status::NotAFile, ELOOP},
        {"too large", [](const fs::path& p, FileFaults&) { std::ofstream(p) << std::string(4097, 'x'); },
         Status::TooLarge, 0},
        {"a read error",
         [](const fs::path& p, FileFaults& faults) {
             // The file really exists in this case and the two after it, so the result has to be
             // Failed with the call's errno and not Missing.
             std::ofstream(p) << "{}";
             faults.Add({Call::Read, EIO});
         },
         Status::Failed, EIO},
        {"no file handles left",
         [](const fs::path& p, FileFaults& faults) {
             std::ofstream(p) << "{}";
             faults.Add({Call::Open, EMFILE});
         },
         Status::Failed, EMFILE},
        {"not allowed",
         [](const fs::path& p, FileFaults& faults) {
             std::ofstream(p) << "{}";
             faults.Add({Call::Open, EACCES});
         },
         Status::Failed, EACCES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = folder / "save.json";
        std::error_code ec;
        // Clears what the last case left. It removes a link and not its target, and the folder
        // case can go this way because that folder is empty.
        fs::remove(path, ec);
        // Made anew in each pass, so the rules of one case end with it and cannot fail the next.
        FileFaults faults;
        c.make(path, faults);
        const Storage::ReadResult read = Storage::ReadFile("save.json", 4096);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.error, c.error);
        EXPECT_TRUE(read.bytes.empty());
        EXPECT_FALSE(read);
    }
    // The stream is a temporary, closed at the end of this statement, so all 4096 bytes are in the
    // file before it is read. One byte more was the "too large" case.
    std::ofstream(folder / "save.json") << std::string(4096, 'x');
    EXPECT_EQ(Storage::ReadFile("save.json", 4096).bytes.size(), 4096u) << "the limit itself is allowed";
}

TEST_F(StorageTest, WhateverStandsInPlaceOfTheTemporaryIsReplaced) {
    // Opening this pipe for writing would wait for a reader, and writing through the link below
    // would lose the bytes in /dev/null. Both pass only if the old entry is removed and a new file
    // created.
    ASSERT_EQ(::mkfifo((folder / "save.json.tmp").c_str(), 0600), 0);
    ASSERT_TRUE(Storage::Write("save.json", "through a pipe"));
    fs::create_symlink("/dev/null", folder / "save.json.tmp");
    ASSERT_TRUE(Storage::Write("save.json", "past a link"));
    EXPECT_EQ(Storage::Read("save.json"), "past a link");
    EXPECT_EQ(Files(), std::vector<std::string>{"save.json"});
    // Appending to a pipe with no reader fails at once instead of waiting for one.
    ASSERT_EQ(::mkfifo((folder / "log").c_str(), 0600), 0);
    Console::Capture capture;
    EXPECT_FALSE(Storage::Append("log", "line\n"));
}

// A folder at the temporary's name cannot be unlinked: left there it would fail every write
// of that file for good. It is moved aside, whole, and the write goes on.
TEST_F(StorageTest, AFolderInPlaceOfTheTemporaryIsMovedAsideAndTheWriteGoesOn) {
    // The folder is not empty, so a plain rmdir could not clear it either, and the file inside
    // shows later that nothing was lost in the move.
    fs::create_directories(folder / "save.json.tmp" / "inside");
    std::ofstream(folder / "save.json.tmp" / "inside" / "kept") << "theirs";
    Console::Capture capture;
    ASSERT_TRUE(Storage::Write("save.json", "written", Storage::Durability::Durable));
    EXPECT_EQ(Storage::Read("save.json"), "written");
    EXPECT_TRUE(capture.Contains("moved aside as save.json.tmp.aside-1"));
    std::ifstream kept(folder / "save.json.tmp.aside-1" / "inside" / "kept");
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "theirs");
    ASSERT_TRUE(Storage::Write("save.json", "again"));
    EXPECT_EQ(Storage::Read("save.json"), "again");
}

// An appended file is opened as a written one is: never through a link, so a link planted
// in the data folder cannot turn the game's log lines onto a file of the player's.
TEST_F(StorageTest, AppendNeverFollowsALink) {
    // The target lies beside the data folder, so the fixture does not delete it and the test has
    // to. Its name is built from the unique folder name to keep parallel runs apart.
    const fs::path outside = folder.parent_path() / (folder.filename().string() + "-outside.txt");
    std::ofstream(outside) << "mine\n";
    fs::create_symlink(outside, folder / "log");
    Console::Capture capture;
    EXPECT_FALSE(Storage::Append("log", "line\n"));
    std::ifstream in(outside);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "mine\n");
    fs::remove(outside);
}

TEST_F(StorageTest, SettingTheFolderRemovesTheTemporariesOfKilledWrites) {
    std::ofstream(folder / "save.json") << "whole";
    std::ofstream(folder / "save.json.tmp") << "half a rec";
    std::ofstream(folder / "save.json.bak.tmp") << "";
    ASSERT_EQ(::mkfifo((folder / "pipe.tmp").c_str(), 0600), 0);
    fs::create_directory(folder / "folder.tmp");
    std::ofstream(folder / "notes.tmp.txt") << "kept";
    // Setting the same folder again still sweeps it. Names that end in .tmp go, the pipe included,
    // but folder.tmp stays because it is a folder and notes.tmp.txt because .tmp is not at its
    // end.
    ASSERT_TRUE(Storage::SetDataFolder(folder));
    EXPECT_EQ(Files(), (std::vector<std::string>{"folder.tmp", "notes.tmp.txt", "save.json"}));
    EXPECT_EQ(Storage::Read("save.json"), "whole");
}

TEST_F(StorageTest, AReadOnlyTargetFileIsStillReplacedAtomically) {
    ASSERT_TRUE(Storage::Write("save.json", "old"));
    // Mode 0400 stops an ordinary user from opening the file for writing, so the new content can
    // only get there by replacing the file.
    ASSERT_EQ(::chmod((folder / "save.json").c_str(), 0400), 0);
    EXPECT_TRUE(Storage::Write("save.json", "new")) << "a rename needs only the folder to be writable";
    EXPECT_EQ(Storage::Read("save.json"), "new");
}

TEST_F(StorageTest, AppendRenameAndRemove) {
    ASSERT_TRUE(Storage::Append("log", "one\n"));
    ASSERT_TRUE(Storage::Append("log", "two\n"));
    EXPECT_EQ(Storage::Read("log"), "one\ntwo\n");
    ASSERT_TRUE(Storage::Write("other", "x"));
    // The target already exists and is replaced without a warning: its "x" is gone afterwards.
    EXPECT_TRUE(Storage::Rename("log", "other"));
    EXPECT_EQ(Storage::Read("other"), "one\ntwo\n");
    EXPECT_FALSE(Storage::Exists("log"));
    EXPECT_FALSE(Storage::Rename("log", "third")) << "missing source";
    EXPECT_TRUE(Storage::Remove("other"));
    EXPECT_FALSE(Storage::Remove("other"));
    EXPECT_TRUE(Files().empty());
}

TEST_F(StorageTest, ADirectoryIsNotAReadableFile) {
    fs::create_directory(folder / "sub");
    EXPECT_TRUE(Storage::Exists("sub"));
    EXPECT_EQ(Storage::Read("sub"), std::nullopt);
    Console::Capture capture;
    // A file cannot be renamed over a folder, so the write fails, and the listing below shows that
    // no sub.tmp stays behind.
    EXPECT_FALSE(Storage::Write("sub", "x"));
    EXPECT_TRUE(fs::is_directory(folder / "sub"));
    EXPECT_EQ(Files(), std::vector<std::string>{"sub"});
}

class StorageNames : public StorageTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(StorageNames, AreRefusedEverywhere) {
    const std::string& name = GetParam();
    // A real file has to exist, so that the renames below can fail only because of the other name,
    // and so that damage would show.
    ASSERT_TRUE(Storage::Write("victim", "kept"));
    EXPECT_FALSE(Storage::IsValidName(name));
    Console::Capture capture;
    EXPECT_FALSE(Storage::Write(name, "x"));
    EXPECT_TRUE(capture.Contains("refused"));
    EXPECT_FALSE(Storage::Append(name, "x"));
    // False even for "." and "/etc", which do exist on disk: the name is judged before the file
    // system is asked.
    EXPECT_FALSE(Storage::Exists(name));
    EXPECT_EQ(Storage::Read(name), std::nullopt);
    EXPECT_FALSE(Storage::Remove(name));
    EXPECT_FALSE(Storage::Rename("victim", name));
    EXPECT_FALSE(Storage::Rename(name, "victim"));
    EXPECT_EQ(Files(), std::vector<std::string>{"victim"});
    EXPECT_FALSE(fs::exists(folder.parent_path() / "escaped"));
}

// The last name is given its length of 9, four letters, a zero byte and four letters; without it
// the string would end at "save", which is a valid name.
INSTANTIATE_TEST_SUITE_P(Invalid, StorageNames,
                         ::testing::Values(std::string(""), std::string("."), std::string(".."),
                                           std::string("a/b"), std::string("../escaped"), std::string("/etc"),
                                           std::string("save\0json", 9)),
                         [](const ::testing::TestParamInfo<std::string>& info) -> std::string {
                             const std::string& name = info.param;
                             // The order of these checks matters: front() needs a non-empty name,
                             // and ".." has to be caught before the prefix test that labels
                             // "../escaped" as Escaping.
                             if (name.empty()) {
                                 return "Empty";
                             }
                             if (name == "." || name == "..") {
                                 return name == "." ? "Dot" : "DotDot";
                             }
                             if (name.find('\0') != std::string::npos) {
                                 return "WithANulByte";
                             }
                             return name.front() == '/'
                                        ? "Absolute"
                                        : (name.starts_with("..") ? "Escaping" : "WithASlash");
                         });

TEST(StorageFolder, DefaultsToXdgDataHomeThenHome) {
    {
        // Both variables are set to show that XDG_DATA_HOME wins. The block ends their scope, so
        // the old values are back before the table runs.
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(Storage::DefaultDataFolder(), fs::path("/data/xdg/fenwold"));
    }
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, "/home/player", "/home/player/.local/share/fenwold"},
        {"", "/home/player", "/home/player/.local/share/fenwold"},             // empty means unset
        {"relative/dir", "/home/player", "/home/player/.local/share/fenwold"}, // must be absolute
    };
    for (const Case& c : cases) {
        // A null value in the table unsets the variable for this pass, which is a different case
        // from the empty one.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(Storage::DefaultDataFolder(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST_F(StorageTest, SetDataFolderCreatesMissingFoldersAndRefusesAFile) {
    const fs::path nested = folder / "a" / "b";
    EXPECT_TRUE(Storage::SetDataFolder(nested));
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_EQ(Storage::DataFolder(), nested);
    ASSERT_TRUE(Storage::Write("f", "x"));
    EXPECT_TRUE(fs::exists(nested / "f"));

    Console::Capture capture;
    // The path exists but is a file, so it cannot become the data folder; creating missing folders
    // does not help here.
    EXPECT_FALSE(Storage::SetDataFolder(nested / "f"));
    EXPECT_TRUE(capture.Contains("data folder"));
    EXPECT_EQ(Storage::DataFolder(), nested) << "a failed set keeps the old folder";
}
