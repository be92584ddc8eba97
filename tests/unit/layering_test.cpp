// The layers only look down: app/ -> focus/ -> mask/ -> platform/. Read from
// the sources themselves, so that an include against the direction fails here
// before anyone has to find the cycle by reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace duskpane {
namespace {

namespace fs = std::filesystem;

fs::path projectRoot() { return fs::path(DUSKPANE_SOURCE_ROOT); }

struct Include {
    std::string file;  // relative to the project root
    int line = 0;
    std::string target;  // as written between the quotes or brackets
};

// The path an #include line names between its quotes or brackets; empty for any other line.
std::string includedPath(const std::string& line) {
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') return {};
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) return {};
    const std::size_t open = line.find_first_of("<\"", at + 7);
    if (open == std::string::npos) return {};
    const std::size_t close = line.find_first_of(">\"", open + 1);
    if (close == std::string::npos) return {};
    return line.substr(open + 1, close - open - 1);
}

// Every #include of every C++ file under the folder, with where it stands.
std::vector<Include> includesUnder(const std::string& folder) {
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(projectRoot() / folder)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        const std::string file = entry.path().lexically_relative(projectRoot()).generic_string();
        std::ifstream in(entry.path());
        std::string text;
        for (int number = 1; std::getline(in, text); ++number) {
            const std::string target = includedPath(text);
            if (!target.empty()) found.push_back({file, number, target});
        }
    }
    return found;
}

// The includes of the folder that name one of the folders it must not look into.
std::vector<std::string> forbiddenIncludes(const std::string& folder, const std::vector<std::string>& above) {
    std::vector<std::string> broken;
    for (const Include& include : includesUnder(folder)) {
        for (const std::string& layer : above) {
            if (include.target.rfind(layer + "/", 0) == 0) {
                broken.push_back(include.file + ":" + std::to_string(include.line) + " includes " + include.target);
            }
        }
    }
    return broken;
}

class Layering : public testing::Test {
protected:
    void SetUp() override {
        // A missing tree would let every rule pass with nothing read.
        for (const char* folder : {"app", "focus", "mask", "platform"}) {
            ASSERT_TRUE(fs::is_directory(projectRoot() / folder)) << (projectRoot() / folder).string();
            ASSERT_FALSE(includesUnder(folder).empty()) << folder << "/ has no includes to check";
        }
    }
};

TEST_F(Layering, FocusAndMaskIncludeNothingFromApp) {
    EXPECT_EQ(forbiddenIncludes("focus", {"app"}), std::vector<std::string>{});
    EXPECT_EQ(forbiddenIncludes("mask", {"app"}), std::vector<std::string>{});
}

TEST_F(Layering, MaskIncludesNothingFromFocus) {
    EXPECT_EQ(forbiddenIncludes("mask", {"focus"}), std::vector<std::string>{});
}

TEST_F(Layering, PlatformIncludesNothingFromAppFocusOrMask) {
    EXPECT_EQ(forbiddenIncludes("platform", {"app", "focus", "mask"}), std::vector<std::string>{});
}

// Whether the line names the process-wide record's look-up as a word of its
// own (createProcessState and releaseProcessState are other words).
bool looksUpProcessState(const std::string& line) {
    const std::string word = "processState";
    for (std::size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + 1)) {
        const auto identifierChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
        const bool startsWord = at == 0 || !identifierChar(line[at - 1]);
        const bool endsWord = at + word.size() == line.size() || !identifierChar(line[at + word.size()]);
        if (startsWord && endsWord) return true;
    }
    return false;
}

// Every line under the folders of `root` that looks the record up, outside the allowed files.
std::vector<std::string> processStateLookups(const fs::path& root, const std::vector<std::string>& folders,
                                             const std::vector<std::string>& allowedFiles) {
    std::vector<std::string> lookups;
    for (const std::string& folder : folders) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file()) continue;
            const std::string file = entry.path().lexically_relative(root).generic_string();
            if (std::find(allowedFiles.begin(), allowedFiles.end(), file) != allowedFiles.end()) continue;
            std::ifstream in(entry.path());
            std::string text;
            for (int number = 1; std::getline(in, text); ++number) {
                if (looksUpProcessState(text)) lookups.push_back(file + ":" + std::to_string(number));
            }
        }
    }
    return lookups;
}

const std::vector<std::string> programFolders = {"app", "focus", "mask", "platform", "text", "player"};
// The record's own files, and the wiring that hands its parts to every routine.
const std::vector<std::string> filesThatMayLookUpTheState = {"app/process_state.h", "app/process_state.cpp",
                                                             "app/host_window.cpp", "app/startup.cpp"};

// Below the wiring every function gets the parts it reads or writes as parameters.
TEST_F(Layering, OnlyTheWiringLooksUpTheProcessState) {
    EXPECT_EQ(processStateLookups(projectRoot(), programFolders, filesThatMayLookUpTheState),
              std::vector<std::string>{});
}

TEST_F(Layering, ALookUpOfTheProcessStateOutsideTheWiringIsFound) {
    // Per process: the plain and the sanitizer runs may read at the same time.
    const fs::path root = fs::temp_directory_path() / ("layering-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "app");
    std::ofstream(root / "app" / "host_window.cpp") << "    ProcessState& state = processState();\n";
    std::ofstream(root / "app" / "tray_icon.cpp") << "void f() {\n    createProcessState(\"C:\");\n"
                                                     "    const WindowId host = duskpane::processState().host.hostWindow;\n"
                                                     "    releaseProcessState();\n}\n";
    const std::vector<std::string> found = processStateLookups(root, programFolders, filesThatMayLookUpTheState);
    fs::remove_all(root);
    EXPECT_EQ(found, std::vector<std::string>{"app/tray_icon.cpp:3"});
}

// The host window's header is the wiring's: a routine that included it to
// call back into the wiring would close a loop inside app/.
TEST_F(Layering, OnlyTheWiringAndStartUpIncludeTheHostWindow) {
    std::vector<std::string> broken;
    for (const Include& include : includesUnder("app")) {
        if (include.target != "app/host_window.h") continue;
        if (include.file == "app/host_window.cpp" || include.file == "app/startup.cpp") continue;
        broken.push_back(include.file + ":" + std::to_string(include.line));
    }
    EXPECT_EQ(broken, std::vector<std::string>{});
}

}  // namespace
}  // namespace duskpane
