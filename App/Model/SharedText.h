#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sweepora {

// An immutable text that copies share, one pointer wide: many result nodes hold the same image name,
// and a path can be made of its folder's path, which the folder's items share, and its own name, so
// a walk of a million items keeps each folder's path once. Safe to copy and read on any thread.
class SharedText {
public:
    SharedText() noexcept = default;  // the empty text
    SharedText(std::string_view text);
    SharedText(const std::string& text) : SharedText(std::string_view(text)) {}
    SharedText(const char* text) : SharedText(std::string_view(text)) {}
    // `prefix` followed by `rest`, sharing `prefix` (for a path: its folder's path ending in "/").
    SharedText(const SharedText& prefix, std::string_view rest);

    SharedText(const SharedText& other) noexcept;
    SharedText(SharedText&& other) noexcept : part_(other.part_) { other.part_ = nullptr; }
    SharedText& operator=(SharedText other) noexcept;
    ~SharedText();

    std::string str() const;
    operator std::string() const { return str(); }
    bool empty() const noexcept { return part_ == nullptr; }
    std::size_t size() const noexcept;

    friend bool operator==(const SharedText& a, const SharedText& b);

private:
    // A reference count, then the text after its prefix's; never empty as a whole.
    struct Part {
        std::atomic<std::uint32_t> references{1};
        std::uint32_t length = 0;
        Part* prefix = nullptr;
        const char* text() const { return reinterpret_cast<const char*>(this + 1); }
    };
    static Part* make(Part* prefix, std::string_view rest);
    static void release(Part* part) noexcept;

    Part* part_ = nullptr;
};

}  // namespace sweepora
