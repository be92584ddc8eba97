// The layers only look down: app/ -> focus/ -> mask/ -> platform/. Read from
// the sources themselves, so that an include against the direction fails here
// before anyone has to find the cycle by reading.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// The process-wide record is app/'s: below it every function gets its part as a parameter.
TEST_F(Layering, OnlyAppLooksUpTheProcessState) {
    std::vector<std::string> lookups;
    for (const char* folder : {"focus", "mask", "platform"}) {
        for (const auto& entry : fs::recursive_directory_iterator(projectRoot() / folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path());
            std::string text;
            for (int number = 1; std::getline(in, text); ++number) {
                if (text.find("processState()") != std::string::npos) {
                    lookups.push_back(entry.path().lexically_relative(projectRoot()).generic_string() + ":" +
                                      std::to_string(number));
                }
            }
        }
    }
    EXPECT_EQ(lookups, std::vector<std::string>{});
}

}  // namespace
}  // namespace duskpane
