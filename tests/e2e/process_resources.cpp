/*
 * Measures a process from outside: its GUI objects, handles, windows, threads, memory and CPU
 * time. Sampling opens the process for the figures that need a process handle, then adds counts
 * found by process ID, which do not depend on that opening. Under Wine, the CPU time comes from
 * the Linux process behind the program, found by matching its path against the command lines in
 * /proc; the memory breakdown takes the same route and parses the kernel's text. Failure shows as
 * zero counts, a CPU time of -1 or an empty map.
 */
#include "tests/e2e/process_resources.h"

#include <psapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/window_stack.h"

namespace duskpane::e2e {

namespace {

using test_support::topLevelWindowsOf;

// The system's list of every open handle (class 64 of NtQuerySystemInformation).
// Wine 10 answers 0 for GetProcessHandleCount and GetGuiResources, but keeps
// this list, so under Wine it is the figure that shows a handle left open.
struct HandleEntry {
    // The system fills these entries in, so the order and width of the fields must stay as they
    // are. Only processId is read, but the others set the distance from one entry to the next.
    PVOID object;
    ULONG_PTR processId;
    ULONG_PTR handleValue;
    ULONG grantedAccess;
    USHORT creatorBackTraceIndex;
    USHORT objectTypeIndex;
    ULONG handleAttributes;
    ULONG reserved;
};
struct HandleList {
    ULONG_PTR count;
    ULONG_PTR reserved;
    // Stands for an array of `count` entries that runs on past the end of the struct, inside the
    // query's buffer.
    HandleEntry entries[1];
};
constexpr ULONG systemExtendedHandleInformation = 64;
constexpr LONG statusInfoLengthMismatch = static_cast<LONG>(0xC0000004);

DWORD listedHandlesOf(DWORD processId) {
    using Query = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);
    const auto query =
        reinterpret_cast<Query>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    if (!query) return 0;
    std::vector<BYTE> buffer(1 << 20);
    // The needed size is not known beforehand and the list can grow between two calls, so the
    // query is repeated with a larger buffer, up to eight times, before giving up with 0.
    for (int attempt = 0; attempt < 8; ++attempt) {
        ULONG needed = 0;
        const LONG status = query(systemExtendedHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
        // This status is negative too, so it must be tested before the general failure check
        // below.
        if (status == statusInfoLengthMismatch) {
            // The spare 65536 bytes leave room for handles opened meanwhile: a need of 1,500,000
            // gives a buffer of 1,565,536. Without a useful size from the system, the buffer
            // doubles.
            buffer.resize(needed > buffer.size() ? needed + 65536 : buffer.size() * 2);
            continue;
        }
        if (status < 0) return 0;
        const auto* list = reinterpret_cast<const HandleList*>(buffer.data());
        DWORD count = 0;
        for (ULONG_PTR i = 0; i < list->count; ++i) {
            if (list->entries[i].processId == processId) ++count;
        }
        return count;
    }
    return 0;
}

DWORD threadsOf(DWORD processId) {
    // A thread snapshot covers the whole system whatever process ID is passed, so the loop has to
    // pick out the owner's threads.
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    DWORD count = 0;
    THREADENTRY32 entry{};
    // Thread32First fails unless the size is set.
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        count += entry.th32OwnerProcessID == processId;
    }
    CloseHandle(snapshot);
    return count;
}

bool underWine() {
    // Only Wine's ntdll exports this function.
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

// The whole of a small file; /proc files tell no size, so read to the end.
std::string fileText(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::string();
    std::string text;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) text.append(buffer, read);
    CloseHandle(file);
    return text;
}

std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        // Leaves out "." and "..", along with any other name that starts with a dot.
        if (found.cFileName[0] != '.') names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

// Wine gives a Linux process the Windows path of its program as its first
// argument. Where 32-bit code runs through qemu-i386, that rewrite stays inside
// the emulator: the kernel's command line reads "qemu-i386 wine wine program",
// so the program's path is the fourth argument there.
std::string linuxProcessFolderOf(const std::string& exePath) {
    constexpr std::size_t emulatedProgramArgument = 3;
    for (const std::string& name : entriesOf("Z:\\proc")) {
        // Process folders have names made of digits alone; this passes over others such as "self".
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string folder = "Z:\\proc\\" + name;
        const std::string commandLine = fileText(folder + "\\cmdline");
        std::vector<std::string> arguments;
        // Arguments are separated by null characters, and reading stops once the fourth is in
        // hand. A last argument without a null ends at the text's end: "ab\0c" gives "ab", then
        // "c" with start at 5, which ends the loop.
        for (std::size_t start = 0; start < commandLine.size() && arguments.size() <= emulatedProgramArgument;) {
            const std::size_t end = std::min(commandLine.find('\0', start), commandLine.size());
            arguments.push_back(commandLine.substr(start, end - start));
            start = end + 1;
        }
        // Kernel threads have an empty command line, as does a process whose file could not be
        // read.
        if (arguments.empty()) continue;
        const std::string& first = arguments[0];
        // Compares the ending only, so the emulator matches in whatever folder it lies. The size
        // test comes first to keep the subtraction from wrapping round.
        const bool emulated = first.size() >= 9 && first.compare(first.size() - 9, 9, "qemu-i386") == 0;
        const std::size_t at = emulated ? emulatedProgramArgument : 0;
        if (at < arguments.size() && lstrcmpiA(arguments[at].c_str(), exePath.c_str()) == 0) return folder;
    }
    return std::string();
}

// The time each thread has run, in nanoseconds, is the first figure of its schedstat.
double linuxCpuMilliseconds(const std::string& processFolder) {
    double nanoseconds = 0;
    bool any = false;
    for (const std::string& thread : entriesOf(processFolder + "\\task")) {
        const std::string text = fileText(processFolder + "\\task\\" + thread + "\\schedstat");
        // A thread may end between the listing and this read; it is then passed over.
        if (text.empty()) continue;
        // strtod stops at the first space, so "1500000 200 3" adds 1,500,000 ns, or 1.5 ms.
        nanoseconds += std::strtod(text.c_str(), nullptr);
        any = true;
    }
    // Keeps "nothing could be read" apart from a true time of 0.
    return any ? nanoseconds / 1e6 : -1;
}

}  // namespace

std::map<std::string, unsigned long> anonymousMemoryByHolder(const std::string& exePath) {
    // A window's surface or a picture's bits take megabytes in one piece.
    constexpr unsigned long long largeMappingKb = 4096;
    std::map<std::string, unsigned long> holders;
    const std::string folder = linuxProcessFolderOf(exePath);
    if (folder.empty()) return holders;
    const std::string smaps = fileText(folder + "\\smaps");
    // Carries state from line to line: a mapping's header sets it, and the "Anonymous:" line that
    // follows among that mapping's fields is added to it.
    std::string holder;
    std::size_t lineStart = 0;
    while (lineStart < smaps.size()) {
        std::size_t lineEnd = smaps.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = smaps.size();
        const std::string line = smaps.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        unsigned long kb = 0;
        if (std::sscanf(line.c_str(), "Anonymous: %lu kB", &kb) == 1) {
            // Holders without anonymous memory get no entry in the map.
            if (kb > 0) holders[holder] += kb;
            continue;
        }
        // A mapping's header: "start-end perms offset device inode [path]".
        unsigned long long start = 0, end = 0;
        int pathAt = 0;
        // %n does not count towards the result, so two numbers are a full match, and a nonzero
        // pathAt shows that the fields after them were passed as well. Field lines fall out here:
        // in "AnonHugePages:" the "A" reads as a hex number, but no "-" follows it.
        if (std::sscanf(line.c_str(), "%llx-%llx %*s %*s %*s %*s %n", &start, &end, &pathAt) < 2 || pathAt == 0) {
            continue;
        }
        std::string path = line.substr(static_cast<std::size_t>(pathAt));
        path.erase(0, path.find_first_not_of(' '));
        if (!path.empty() && path[0] == '/') {
            // Only the file name is kept, so the several mappings of one library add up under one
            // key.
            holder = path.substr(path.find_last_of('/') + 1);
        } else if (!path.empty()) {
            // Names the kernel gives in brackets, such as "[heap]", are kept whole.
            holder = path;
        } else if ((end - start) / 1024 >= largeMappingKb) {
            // The mapping's address range decides, not how much of it is in use: 0x400000 bytes
            // are 4096 KB and count as large.
            holder = "anonymous, 4 MB or more in one mapping";
        } else {
            holder = "anonymous, smaller mappings";
        }
    }
    return holders;
}

double cpuMilliseconds(DWORD processId, const std::string& exePath) {
    if (underWine()) {
        const std::string folder = linuxProcessFolderOf(exePath);
        return folder.empty() ? -1 : linuxCpuMilliseconds(folder);
    }
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process) return -1;
    // GetProcessTimes requires all four, though only the kernel and user times are used.
    FILETIME created, exited, kernel, user;
    const bool known = GetProcessTimes(process, &created, &exited, &kernel, &user) != FALSE;
    CloseHandle(process);
    if (!known) return -1;
    const auto ticks = [](const FILETIME& time) {
        return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    // A FILETIME counts units of 100 ns, 10,000 to the millisecond: 2,500,000 ticks make 250 ms.
    return static_cast<double>(ticks(kernel) + ticks(user)) / 10000.0;
}

ProcessResources sampleResources(DWORD processId) {
    ProcessResources resources;
    // The memory counters may need the right to read the process's memory as well as to query it.
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (process) {
        resources.gdiObjects = GetGuiResources(process, GR_GDIOBJECTS);
        resources.userObjects = GetGuiResources(process, GR_USEROBJECTS);
        GetProcessHandleCount(process, &resources.handles);
        PROCESS_MEMORY_COUNTERS memory{};
        memory.cb = sizeof memory;
        // The commit charge: on Windows the same figure as PrivateUsage, and
        // the one of the two that Wine fills in for another process.
        if (GetProcessMemoryInfo(process, &memory, sizeof memory)) {
            resources.privateBytes = memory.PagefileUsage;
            resources.workingSet = memory.WorkingSetSize;
            resources.peakWorkingSet = memory.PeakWorkingSetSize;
        }
        CloseHandle(process);
    }
    // These three go by process ID, so they are filled in even when the process could not be
    // opened.
    resources.listedHandles = listedHandlesOf(processId);
    resources.windows = static_cast<DWORD>(topLevelWindowsOf(processId).size());
    resources.threads = threadsOf(processId);
    return resources;
}

std::string describe(const ProcessResources& resources) {
    char text[256];
    // Longer text would be cut at 255 characters. SIZE_T is wider than %lu in a 64-bit build,
    // hence the casts after the division to whole KB.
    std::snprintf(text, sizeof text,
                  "GDI objects %lu, USER objects %lu, handles %lu, listed handles %lu, windows %lu, threads %lu, "
                  "private KB %lu, working set KB %lu",
                  resources.gdiObjects, resources.userObjects, resources.handles, resources.listedHandles,
                  resources.windows, resources.threads, static_cast<unsigned long>(resources.privateBytes / 1024),
                  static_cast<unsigned long>(resources.workingSet / 1024));
    return text;
}

}  // namespace duskpane::e2e
