#pragma once
// Runs the real Duskpane.exe as a user would: copied into a fresh folder of
// its own, started there, watched from outside through its windows.
#include <windows.h>

#include <string>

namespace duskpane::e2e {

// Under Wine: the processes started afterwards stack their windows themselves,
// as on a Windows desktop, instead of handing them to the X window manager.
void keepWindowsFromTheWindowManager();

// Where a fresh copy of the program goes and what it is called there.
struct ProgramPlacement {
    std::string folderSuffix;            // ends the fresh folder's name
    std::string subfolder;               // made inside the fresh folder to hold the program; empty for none
    std::string exeName = "Duskpane.exe";  // the name Duskpane.exe is copied under
};

// A copy of the program already in place (a running instance's file under
// a new name): started from where it lies, nothing copied.
struct ProgramInPlace {
    std::string exePath;
};

class ProgramUnderTest {
public:
    // Makes a fresh folder and copies Duskpane.exe (and the player library, if built) into it;
    // the suffix, if any, ends the folder's name.
    explicit ProgramUnderTest(const std::string& folderSuffix = "");
    // The same, in a subfolder and under another name as the placement says.
    explicit ProgramUnderTest(const ProgramPlacement& placement);
    // Runs the program from `folder`, an existing folder that the files are
    // copied into through `writableView`, the same folder seen elsewhere (for
    // a folder that is mounted read-only).
    ProgramUnderTest(const std::string& folder, const std::string& writableView);
    explicit ProgramUnderTest(const ProgramInPlace& inPlace);
    ~ProgramUnderTest();
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

    const std::string& folder() const { return folder_; }
    std::string fileInFolder(const std::string& name) const { return folder_ + "\\" + name; }
    std::string exePath() const { return fileInFolder(exeName_); }
    void writeSettings(const std::string& bytes) const;

    bool start();
    DWORD processId() const { return process_.dwProcessId; }
    // The host window, found by its title among the program's windows; nullptr on timeout.
    HWND waitForHostWindow(DWORD timeoutMs = 15000) const;
    // Waits for the process to end; false on timeout.
    bool waitForExit(DWORD timeoutMs, DWORD& exitCode) const;
    bool running() const;
    // The end of a test: asks the program to close through its host window
    // (WM_CLOSE) and ends it if it has not ended within `timeoutMs`; without
    // a host window it is ended at once. True when it ended by itself, or
    // had already.
    bool close(HWND host, DWORD timeoutMs = 10000);

private:
    std::string folder_;
    std::string exeName_ = "Duskpane.exe";
    PROCESS_INFORMATION process_{};
};

// Another running instance of the program at `exePath` (a restarted one):
// any process but `oldProcessId` started from that file; 0 when there is none.
DWORD otherInstanceOf(const std::string& exePath, DWORD oldProcessId);
// Closes that instance as its host window's WM_CLOSE does, ending it after 10 s.
void closeInstance(DWORD processId);

}  // namespace duskpane::e2e
