#pragma once

namespace platform {

/// Owns an open file descriptor and closes it on destruction. Internal to the System family.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    ~FileDescriptor();
    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    /// Gives up ownership: the caller closes it.
    int release();

private:
    int fd_;
};

}  // namespace platform
