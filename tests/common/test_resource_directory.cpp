// The asset folder search both windows use: the shared folder of an installed or built tree,
// else beside the program, else the current folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/resource_directory.h"

namespace {

namespace fs = std::filesystem;

class ResourceDirectory : public testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("tovaro_resource_dir_" +
                 std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "bin");
        fs::create_directories(root_ / "cwd");
    }
    void TearDown() override { fs::remove_all(root_); }
    void touch(const fs::path& file) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    }
    fs::path root_;
};

TEST_F(ResourceDirectory, SharedFolderOfTheTreeComesFirst) {
    fs::create_directories(root_ / "share" / "tovaro-ultimate-tool");
    touch(root_ / "bin" / "tovaro-logo.png");  // also beside the program: the tree still wins
    EXPECT_EQ(shell::resource_directory(root_ / "bin", root_ / "cwd"),
              (root_ / "share" / "tovaro-ultimate-tool").lexically_normal());
}

TEST_F(ResourceDirectory, EitherAssetBesideTheProgramMakesItsFolderTheOne) {
    for (const char* name : {"TovaroOrvel_Rg.ttf", "tovaro-logo.png"}) {
        fs::remove_all(root_ / "bin");
        touch(root_ / "bin" / name);
        EXPECT_EQ(shell::resource_directory(root_ / "bin", root_ / "cwd"),
                  (root_ / "bin").lexically_normal())
            << name;
    }
}

TEST_F(ResourceDirectory, OtherwiseTheCurrentFolder) {
    touch(root_ / "bin" / "unrelated.txt");
    EXPECT_EQ(shell::resource_directory(root_ / "bin", root_ / "cwd"), root_ / "cwd");
    EXPECT_EQ(shell::resource_directory({}, root_ / "cwd"), root_ / "cwd");
    EXPECT_EQ(shell::resource_directory(root_ / "missing", root_ / "cwd"), root_ / "cwd");
}

}  // namespace
