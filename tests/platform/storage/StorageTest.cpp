// Storage on the real file system, in a fresh temporary folder per test.

#include "platform/storage/Storage.h"
#include "platform/core/Console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace Fenwold;
namespace fs = std::filesystem;

namespace {

class StorageTest : public ::testing::Test {
protected:
    StorageTest() {
        std::string pattern = (fs::path(::testing::TempDir()) / "fenwold-storage-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        EXPECT_TRUE(Storage::SetDataFolder(folder));
    }
    ~StorageTest() override {
        ::chmod(folder.c_str(), 0700);
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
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
    std::optional<std::string> _old;
};

} // namespace

TEST_F(StorageTest, WriteReplacesTheWholeFileAndLeavesNoTemporary) {
    EXPECT_FALSE(Storage::Exists("save.json"));
    EXPECT_EQ(Storage::Read("save.json"), std::nullopt);
    ASSERT_TRUE(Storage::Write("save.json", "a much longer first content"));
    ASSERT_TRUE(Storage::Write("save.json", "short"));
    EXPECT_TRUE(Storage::Exists("save.json"));
    EXPECT_EQ(Storage::Read("save.json"), "short");
    EXPECT_EQ(Files(), std::vector<std::string>{"save.json"});
    ASSERT_TRUE(Storage::Write("empty", ""));
    EXPECT_EQ(Storage::Read("empty"), "");
    std::string big(3 << 20, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) {
        big[i] = static_cast<char>(i * 7);
    }
    ASSERT_TRUE(Storage::Write("big.bin", big));
    EXPECT_EQ(Storage::Read("big.bin"), big);
}

TEST_F(StorageTest, AFailedReplaceKeepsTheOldContentAndLeavesNoTemporary) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    ASSERT_TRUE(Storage::Write("save.json", "old"));
    ASSERT_EQ(::chmod(folder.c_str(), 0500), 0);
    Console::Capture capture;
    EXPECT_FALSE(Storage::Write("save.json", "new"));
    EXPECT_TRUE(capture.Contains("save.json"));
    EXPECT_EQ(capture.Lines().at(0).level, Console::Level::Error);
    EXPECT_EQ(Storage::Read("save.json"), "old");
    EXPECT_EQ(Files(), std::vector<std::string>{"save.json"});
}

TEST_F(StorageTest, AReadOnlyTargetFileIsStillReplacedAtomically) {
    ASSERT_TRUE(Storage::Write("save.json", "old"));
    ASSERT_EQ(::chmod((folder / "save.json").c_str(), 0400), 0);
    EXPECT_TRUE(Storage::Write("save.json", "new")) << "a rename needs only the folder to be writable";
    EXPECT_EQ(Storage::Read("save.json"), "new");
}

TEST_F(StorageTest, AppendRenameAndRemove) {
    ASSERT_TRUE(Storage::Append("log", "one\n"));
    ASSERT_TRUE(Storage::Append("log", "two\n"));
    EXPECT_EQ(Storage::Read("log"), "one\ntwo\n");
    ASSERT_TRUE(Storage::Write("other", "x"));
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
    EXPECT_FALSE(Storage::Write("sub", "x"));
    EXPECT_TRUE(fs::is_directory(folder / "sub"));
    EXPECT_EQ(Files(), std::vector<std::string>{"sub"});
}

class StorageNames : public StorageTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(StorageNames, AreRefusedEverywhere) {
    const std::string& name = GetParam();
    ASSERT_TRUE(Storage::Write("victim", "kept"));
    EXPECT_FALSE(Storage::IsValidName(name));
    Console::Capture capture;
    EXPECT_FALSE(Storage::Write(name, "x"));
    EXPECT_TRUE(capture.Contains("refused"));
    EXPECT_FALSE(Storage::Append(name, "x"));
    EXPECT_FALSE(Storage::Exists(name));
    EXPECT_EQ(Storage::Read(name), std::nullopt);
    EXPECT_FALSE(Storage::Remove(name));
    EXPECT_FALSE(Storage::Rename("victim", name));
    EXPECT_FALSE(Storage::Rename(name, "victim"));
    EXPECT_EQ(Files(), std::vector<std::string>{"victim"});
    EXPECT_FALSE(fs::exists(folder.parent_path() / "escaped"));
}

INSTANTIATE_TEST_SUITE_P(Invalid, StorageNames,
                         ::testing::Values(std::string(""), std::string("."), std::string(".."),
                                           std::string("a/b"), std::string("../escaped"), std::string("/etc"),
                                           std::string("save\0json", 9)));

TEST(StorageFolder, DefaultsToXdgDataHomeThenHome) {
    {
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
    EXPECT_FALSE(Storage::SetDataFolder(nested / "f"));
    EXPECT_TRUE(capture.Contains("data folder"));
    EXPECT_EQ(Storage::DataFolder(), nested) << "a failed set keeps the old folder";
}
