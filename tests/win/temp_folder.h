/*
 * Ties a scratch directory to the lifetime of an object and moves whole files in and out as raw
 * bytes. Paths from file() are only names: nothing exists there until a test creates it, and the
 * destructor deletes whatever it finds. Binary mode keeps CR LF pairs unchanged.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with its files afterwards.
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>

namespace duskpane::testing_win {

class TempFolder {
public:
    TempFolder() {
        char base[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, base);
        // The counter separates folders within a process, the process id those of different
        // processes: 1234-1, then 1234-2.
        static unsigned counter = 0;
        path_ = std::string(base) + "duskpane-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                std::to_string(++counter);
        CreateDirectoryA(path_.c_str(), nullptr);
    }
    ~TempFolder() { removeTree(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "\\" + name; }

private:
    static void removeTree(const std::string& folder) {
        WIN32_FIND_DATAA entry;
        HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::string name = entry.cFileName;
                // Following these two entries would recurse without end; continue still runs
                // FindNextFileA in the loop condition.
                if (name == "." || name == "..") continue;
                const std::string child = folder + "\\" + name;
                // DeleteFileA refuses read-only files, so the attribute is cleared first.
                SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    removeTree(child);
                } else {
                    DeleteFileA(child.c_str());
                }
            } while (FindNextFileA(search, &entry));
            FindClose(search);
        }
        // Only an empty folder can be removed, hence the children first.
        RemoveDirectoryA(folder.c_str());
    }

    std::string path_;
};

inline std::string readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace duskpane::testing_win
