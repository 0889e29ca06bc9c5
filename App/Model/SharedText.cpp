/*
 * Stores a text as a chain of reference-counted parts, each holding its own bytes and a pointer to
 * the part before it. make() takes a reference on the prefix, release() gives references back
 * along the chain, and str() joins the pieces. A null part is the empty text.
 */
#include "App/Model/SharedText.h"

#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

namespace sweepora {

SharedText::Part* SharedText::make(Part* prefix, std::string_view rest) {
    if (rest.size() > UINT32_MAX) throw std::length_error("text too long");
    // One block holds the header and, right behind it, the bytes, where Part::text() looks for
    // them. There is no terminating zero.
    void* memory = ::operator new(sizeof(Part) + rest.size());
    Part* part = new (memory) Part;
    part->length = static_cast<std::uint32_t>(rest.size());
    part->prefix = prefix;
    if (prefix) prefix->references.fetch_add(1, std::memory_order_relaxed);
    std::memcpy(reinterpret_cast<char*>(part + 1), rest.data(), rest.size());
    return part;
}

void SharedText::release(Part* part) noexcept {
    // A freed part gives up its own reference on its prefix, so the loop carries on there until a
    // part is still in use.
    while (part && part->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        Part* prefix = part->prefix;
        part->~Part();
        ::operator delete(part);
        part = prefix;
    }
}

SharedText::SharedText(std::string_view text) : part_(text.empty() ? nullptr : make(nullptr, text)) {}

SharedText::SharedText(const SharedText& prefix, std::string_view rest) {
    // An empty `rest` shares the prefix's own part, so null stays the only form of the empty text.
    if (!rest.empty()) {
        part_ = make(prefix.part_, rest);
    } else if ((part_ = prefix.part_)) {
        part_->references.fetch_add(1, std::memory_order_relaxed);
    }
}

SharedText::SharedText(const SharedText& other) noexcept : part_(other.part_) {
    if (part_) part_->references.fetch_add(1, std::memory_order_relaxed);
}

SharedText& SharedText::operator=(SharedText other) noexcept {
    std::swap(part_, other.part_);
    return *this;
}

SharedText::~SharedText() { release(part_); }

std::size_t SharedText::size() const noexcept {
    std::size_t total = 0;
    for (const Part* part = part_; part; part = part->prefix) total += part->length;
    return total;
}

std::string SharedText::str() const {
    // The chain runs from the last piece to the first, so the buffer fills from the back: for
    // "/a/" and "b.txt", `end` goes from 8 to 3 to 0.
    std::string text(size(), '\0');
    std::size_t end = text.size();
    for (const Part* part = part_; part; part = part->prefix) {
        end -= part->length;
        std::memcpy(text.data() + end, part->text(), part->length);
    }
    return text;
}

bool operator==(const SharedText& a, const SharedText& b) {
    return a.part_ == b.part_ || (a.size() == b.size() && a.str() == b.str());
}

}  // namespace sweepora
