/*
 * Checks how the profile folder is found and made ready. Locate only works out an absolute path
 * from the flag and the environment, while Open also creates the folder or accepts an existing
 * one; both return an empty optional and fill in the error text on failure. The environment is
 * passed in as a function, so the tests never change the real variables. Folder modes and the
 * umask, however, are real, so those tests work in temporary folders.
 */
#include "engine/prefs/ProfileDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "common/TempFolder.h"

namespace {

using engine::ProfileDir;
using testing_support::FileMode;
using testing_support::TempFolder;

// The map moves into the returned function, which therefore does not depend on the caller's copy.
// A missing name gives nullopt while a name with an empty value gives an empty string, so the two
// can be tested apart.
ProfileDir::Environment FakeEnvironment(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> std::optional<std::string> {
        auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
}

TEST(ProfileDir, FlagThenSettingThenXdgThenHome) {
    struct Case {
        const char* what;
        std::string flag;
        std::map<std::string, std::string> env;
        std::string expected;
    };
    const std::map<std::string, std::string> all = {
        {"NINEFOLD_PROFILE", "/set/profile"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}};
    // The flag and NINEFOLD_PROFILE name the folder itself, while ninefold is appended to
    // XDG_DATA_HOME and .local/share/ninefold to HOME. In the last row the dot goes, b/.. cancels
    // out and the trailing slash is dropped, leaving /a/c.
    const Case cases[] = {
        {"flag wins", "/flag/dir", all, "/flag/dir"},
        {"setting next", "", all, "/set/profile"},
        {"xdg data folder", "", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/ninefold"},
        {"home", "", {{"HOME", "/home/p"}}, "/home/p/.local/share/ninefold"},
        {"empty values count as unset",
         "",
         {{"NINEFOLD_PROFILE", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
         "/home/p/.local/share/ninefold"},
        {"relative XDG_DATA_HOME is ignored",
         "",
         {{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/p"}},
         "/home/p/.local/share/ninefold"},
        {"path is normalised", "/a/./b/../c/", {}, "/a/c"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto path = ProfileDir::Locate(c.flag, FakeEnvironment(c.env), error);
        // The fatal check must come first, because the next line dereferences the optional.
        ASSERT_TRUE(path.has_value()) << c.what << ": " << error;
        EXPECT_EQ(path->string(), c.expected) << c.what;
    }
}

TEST(ProfileDir, RelativeFlagBecomesAbsolute) {
    std::string error;
    auto path = ProfileDir::Locate("some/profile", FakeEnvironment({}), error);
    ASSERT_TRUE(path.has_value()) << error;
    EXPECT_EQ(*path, std::filesystem::current_path() / "some" / "profile");
}

TEST(ProfileDir, NoHomeAndNoSettingIsAClearError) {
    std::string error;
    // The relative XDG_DATA_HOME is ignored and HOME is absent, so no source is left. The message
    // must name both ways to supply a folder.
    EXPECT_FALSE(ProfileDir::Locate("", FakeEnvironment({{"XDG_DATA_HOME", "relative"}}), error).has_value());
    EXPECT_NE(error.find("--profile"), std::string::npos) << error;
    EXPECT_NE(error.find("NINEFOLD_PROFILE"), std::string::npos) << error;
}

TEST(ProfileDir, CreatesMissingFoldersOwnerOnlyWhateverTheUmask) {
    // A mask of 0277 is the hard case: it turns a requested 0700 into 0500, so the inner folder
    // could not be made inside the outer one unless the mode is set explicitly. A mask of 0
    // removes nothing, so the requested mode must itself be tight.
    for (mode_t mask : {mode_t{0022}, mode_t{0077}, mode_t{0277}, mode_t{0}}) {
        TempFolder root;
        const auto wanted = root / "xdg" / "ninefold";
        mode_t old_mask = umask(mask);
        std::string error;
        auto dir = ProfileDir::Open("", FakeEnvironment({{"XDG_DATA_HOME", (root / "xdg").string()}}), error);
        // The umask is process-wide. It is restored before the first ASSERT, which could leave the
        // test early, and before other files are made.
        umask(old_mask);
        ASSERT_TRUE(dir.has_value()) << error;
        EXPECT_EQ(dir->Path(), wanted);
        EXPECT_TRUE(std::filesystem::is_directory(wanted));
        EXPECT_EQ(FileMode(wanted), 0700u) << "umask " << mask;
        EXPECT_EQ(FileMode(root / "xdg"), 0700u) << "umask " << mask;
    }
}

TEST(ProfileDir, ExistingFolderIsUsedAsItIs) {
    TempFolder root;
    // 0750 differs from the 0700 given to new folders, so a mode reset by Open would show.
    ASSERT_EQ(chmod(root.Path().c_str(), 0750), 0);
    testing_support::WriteFileBytes(root / "prefs", "kept");
    std::string error;
    auto dir = ProfileDir::Open(root.Path().string(), FakeEnvironment({}), error);
    ASSERT_TRUE(dir.has_value()) << error;
    EXPECT_EQ(FileMode(root.Path()), 0750u);
    EXPECT_EQ(testing_support::ReadFileBytes(root / "prefs"), "kept");
}

TEST(ProfileDir, FolderThatCannotBeMadeIsAClearError) {
    TempFolder root;
    testing_support::WriteFileBytes(root / "file", "");
    struct Case {
        std::filesystem::path path;
        const char* reason;
    };
    // In the second row the obstacle is the parent, yet the message must still contain the full
    // path that was asked for.
    const Case cases[] = {
        {root / "file", "not a folder"},
        {root / "file" / "profile", "not a folder"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ProfileDir::Open(c.path.string(), FakeEnvironment({}), error).has_value()) << c.path;
        EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }

    ASSERT_EQ(chmod(root.Path().c_str(), 0500), 0);
    // A superuser could create the folder anyway, so the last check would not hold.
    if (access(root.Path().c_str(), W_OK) == 0)
        GTEST_SKIP() << "running with rights that ignore a read-only folder";
    std::string error;
    EXPECT_FALSE(ProfileDir::Open((root / "new").string(), FakeEnvironment({}), error).has_value());
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
}

}  // namespace
