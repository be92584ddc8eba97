#pragma once
#include <cstdint>
#include <string>

namespace duskpane::platform {

// One line per decision for developers, through OutputDebugStringA: under
// Wine, WINEDEBUG=+debugstr shows it; on Windows, a debugger or DebugView.
// It writes no file and shows users nothing. Off unless the environment
// variable DUSKPANE_TRACE is 1 when the program starts: every line costs an
// exception raised and caught inside OutputDebugStringA.
bool developerTraceOn();

// printf-style; does nothing while the trace is off.
void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Microseconds on a steady clock, for the timings the trace reports.
std::int64_t traceMicroseconds();

// The time each step of one routine took, for the trace line that ends it:
// mark() after each step, then text() reads "name N us, name N us". Reads no
// clock while the trace is off.
class TraceSteps {
public:
    // `name` is a literal: only the pointer is kept.
    void mark(const char* name) {
        if (!on_ || count_ == maxSteps) return;
        const std::int64_t now = traceMicroseconds();
        steps_[count_++] = Step{name, now - last_};
        last_ = now;
    }
    // Microseconds from the start to the last mark.
    std::int64_t total() const { return last_ - first_; }
    std::string text() const {
        std::string out;
        for (int i = 0; i < count_; ++i) {
            if (i > 0) out += ", ";
            out += steps_[i].name;
            out += ' ';
            out += std::to_string(steps_[i].microseconds);
            out += " us";
        }
        return out;
    }

private:
    static constexpr int maxSteps = 8;
    struct Step {
        const char* name;
        std::int64_t microseconds;
    };
    bool on_ = developerTraceOn();
    std::int64_t first_ = on_ ? traceMicroseconds() : 0;
    std::int64_t last_ = first_;
    Step steps_[maxSteps] = {};
    int count_ = 0;
};

}  // namespace duskpane::platform
