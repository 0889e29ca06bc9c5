#pragma once
// Internal to the Imaging backend: included by its .cpp files only.

namespace platform::imaging {

// Pictures are read on worker threads, and the process's exit tears down the image plugins and MIME
// tables they read with. A read holds one of these for as long as it runs: exit waits for the reads
// in progress (a few seconds at most) and lets no new one start.
class ReadInProgress {
public:
    ReadInProgress();
    ~ReadInProgress();
    ReadInProgress(const ReadInProgress&) = delete;
    ReadInProgress& operator=(const ReadInProgress&) = delete;
    // False once exit has begun: the read must not start.
    explicit operator bool() const { return entered_; }

private:
    const bool entered_;
};

}  // namespace platform::imaging
