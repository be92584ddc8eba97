#pragma once
// The desk for the video modes as the tests watch them: the test clip at
// hand, the player library replaced by the recording stand-in, which hands
// each call on to the real one and writes it down, and a part of the mask to
// watch for moving pictures. Under Wine's emulated pipeline the screen alone
// says too little, too late; the calls say what the program asked for.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/e2e/focus_desk.h"
#include "tests/e2e/recording_player_protocol.h"
#include "tests/support/program_folder.h"
#include "tests/support/screen_pixels.h"

namespace duskpane::e2e {

class RecordedPlayerDesk : public testing::Test {
protected:
    // Made by tools/make_test_clips.sh and copied by the build beside the driver.
    static constexpr const char* clipName = "clip-h264.mp4";

    static std::string clipPath() { return test_support::folderOfThisProgram() + "\\test-data\\" + clipName; }

    void SetUp() override {
        ASSERT_TRUE(test_support::fileExists(clipPath())) << "no test clip at " << clipPath();
        ASSERT_NO_FATAL_FAILURE(putRecordingPlayerInPlace());
    }

    void TearDown() override { desk.close(); }

    // The stand-in goes in under the library's name, the library beside it.
    void putRecordingPlayerInPlace() {
        const std::string real = test_support::folderOfThisProgram() + "\\APlayerCaller.dll";
        const std::string recording = test_support::folderOfThisProgram() + "\\duskpane_recording_player.dll";
        ASSERT_TRUE(test_support::fileExists(real)) << "the player library is not built beside the driver";
        ASSERT_TRUE(CopyFileA(real.c_str(), desk.program.fileInFolder(recordedPlayerLibrary).c_str(), FALSE));
        ASSERT_TRUE(CopyFileA(recording.c_str(), desk.program.fileInFolder("APlayerCaller.dll").c_str(), FALSE))
            << "could not put " << recording << " beside the program";
    }

    std::vector<PlayerCall> playerCalls() const { return readPlayerCalls(desk.program.fileInFolder(playerCallLog)); }

    // Pixels of the watched part of the mask that change between two looks 800 ms apart.
    int changeOverTime() const { return test_support::changedPixelsOver(watched, 800); }

    FocusDesk desk;
    // Part of the backdrop clear of the taskbar and of the targets the tests
    // open (a full-screen one has a hole cut there to look through).
    RECT watched{1100, 200, 1500, 500};
};

}  // namespace duskpane::e2e
