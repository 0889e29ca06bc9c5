#pragma once
// Internal to the Imaging backend: included by its .cpp files only.
#include <QFile>
#include <string>

namespace platform::imaging {

// Opens `path` read-only into `file` when it names a regular file. The open never blocks on a FIFO
// and the file's name goes to the kernel as the bytes given, whatever their encoding.
bool openRegularFile(const std::string& path, bool followLinks, QFile& file);

// Creates or truncates `path` for writing into `file`.
bool openForWriting(const std::string& path, QFile& file);

}  // namespace platform::imaging
