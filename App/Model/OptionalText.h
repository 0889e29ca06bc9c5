/*
 * Keeps an optional string behind one owning pointer, where null means no value, so an absent text
 * needs no allocation. Copies are deep: no two objects share a string, and converting to or from
 * std::optional copies the text as well. An empty string is a value and differs from none.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace sweepora {

// An optional text one pointer wide, for the identifiers that most result nodes never get; it reads
// and converts like std::optional<std::string>.
class OptionalText {
public:
    OptionalText() noexcept = default;
    OptionalText(std::nullopt_t) noexcept {}
    OptionalText(std::string text) : text_(std::make_unique<std::string>(std::move(text))) {}
    OptionalText(const char* text) : OptionalText(std::string(text)) {}
    OptionalText(const std::optional<std::string>& text) {
        if (text) text_ = std::make_unique<std::string>(*text);
    }
    OptionalText(const OptionalText& other) : OptionalText(other.get()) {}
    OptionalText(OptionalText&&) noexcept = default;
    // Taking the argument by value serves copy and move assignment alike, and makes assigning an
    // object to itself harmless.
    OptionalText& operator=(OptionalText other) noexcept {
        text_ = std::move(other.text_);
        return *this;
    }

    bool has_value() const noexcept { return text_ != nullptr; }
    explicit operator bool() const noexcept { return has_value(); }
    // As with std::optional, the caller must know there is a value; value() throws instead.
    const std::string& operator*() const { return *text_; }
    std::string& operator*() { return *text_; }
    const std::string* operator->() const { return text_.get(); }
    const std::string& value() const {
        if (!text_) throw std::bad_optional_access();
        return *text_;
    }
    std::string value_or(std::string fallback) const { return text_ ? *text_ : std::move(fallback); }
    void reset() noexcept { text_.reset(); }

    std::optional<std::string> get() const { return text_ ? std::optional<std::string>(*text_) : std::nullopt; }
    operator std::optional<std::string>() const { return get(); }

    // Compares the texts, not the pointers; two objects without a value are equal.
    friend bool operator==(const OptionalText& a, const OptionalText& b) { return a.get() == b.get(); }
    friend bool operator==(const OptionalText& a, std::nullopt_t) { return !a.has_value(); }

private:
    std::unique_ptr<std::string> text_;
};

}  // namespace sweepora
