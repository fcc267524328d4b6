// Time marks of a program's start, for the start-up benchmark. With the
// environment variable CORVANE_START_MARKS naming a file when the first mark
// is reached, every mark appends a line "STEP BEGIN END" to that file, in
// ticks of the performance counter (the same clock in every process of the
// machine, so the benchmark lays the marks beside its own CreateProcess);
// the file's first lines give the counter's frequency and the process's
// creation on that clock. The marks wait in memory and reach the file when
// the program says so (after each paint), as every write is a call to the
// Wine server that would slow the start it measures. Without the variable
// (read once) a mark costs the test of one flag and writes nothing.
#pragma once

#include <cstdint>

namespace win {

// A point of the start reached now.
void MarkStart(const char* step);

// Writes the marks made so far to the file.
void FlushStartMarks();

// A step of the start that takes time: marked from construction to end of scope.
class StartSpan {
  public:
    explicit StartSpan(const char* step);
    ~StartSpan();
    StartSpan(const StartSpan&) = delete;
    StartSpan& operator=(const StartSpan&) = delete;

  private:
    const char* step_;
    int64_t begin_;  // 0 while marks are off
};

}  // namespace win
