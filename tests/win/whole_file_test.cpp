#include <gtest/gtest.h>

#include "platform/files.h"
#include "tests/win/temp_folder.h"

namespace duskpane {
namespace {

using testing_win::TempFolder;
using testing_win::writeFileBytes;

TEST(WholeFile, ReadsEveryByteOrNothing) {
    TempFolder folder;
    std::string bytes(200000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    writeFileBytes(folder.file("夜景.png"), bytes);
    writeFileBytes(folder.file("empty.png"), "");

    EXPECT_EQ(platform::readWholeFile(folder.file("夜景.png")), bytes);
    EXPECT_EQ(platform::readWholeFile(folder.file("empty.png")), "");
    EXPECT_EQ(platform::readWholeFile(folder.file("missing.png")), "");
    EXPECT_EQ(platform::readWholeFile(""), "");
    EXPECT_EQ(platform::readWholeFile(folder.path()), "") << "a folder is no picture";

    // A relative path is taken against the current directory.
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, previous);
    SetCurrentDirectoryA(folder.path().c_str());
    EXPECT_EQ(platform::readWholeFile("夜景.png"), bytes);
    SetCurrentDirectoryA(previous);
}

}  // namespace
}  // namespace duskpane
