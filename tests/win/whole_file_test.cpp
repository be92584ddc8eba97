#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/scoped_handles.h"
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

// A file is held in memory whole, so one larger than this 32-bit process can
// hold is no picture: nothing comes back, at once, and the process goes on.
TEST(WholeFile, AFileTooLargeToHoldGivesNothing) {
    TempFolder folder;
    for (const long long size : {1900LL << 20, 5LL << 30}) {
        const std::string path = folder.file("huge-" + std::to_string(size) + ".jpg");
        {
            // Sparse: only its size is written.
            platform::ScopedHandle file(
                CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
            ASSERT_TRUE(file.valid());
            LARGE_INTEGER end{};
            end.QuadPart = size;
            ASSERT_TRUE(SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN) && SetEndOfFile(file.get()));
        }
        const DWORD start = GetTickCount();
        EXPECT_EQ(platform::readWholeFile(path).size(), 0u) << size << " bytes";
        EXPECT_LT(GetTickCount() - start, 5000u) << "reading " << size << " bytes took that long before giving up";
    }
}

}  // namespace
}  // namespace duskpane
