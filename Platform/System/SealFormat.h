#pragma once
// The byte layout of sealed files, shared by Sealing.cpp and SealPipeline.cpp; not for other users.
#include <sodium.h>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Platform/System/Sealing.h"

namespace platform::sealformat {

// Version 1 kept only the mode and the original path; version 2 adds the kind, the list's
// generation, the clear file's times and (flagged, so earlier files of version 2 still open) its owner.
constexpr std::uint16_t version = 2;
constexpr std::uint16_t firstVersion = 1;
constexpr std::size_t saltOffset = 24;
constexpr std::size_t streamHeaderOffset = 40;
constexpr std::size_t tagBytes = crypto_secretstream_xchacha20poly1305_ABYTES;
constexpr std::size_t sealedChunk = Sealing::chunkSize + tagBytes;
constexpr std::size_t maxMetadataBytes = 64 * 1024;
static_assert(tagBytes == Sealing::chunkOverhead);

bool sodiumReady();

// Reads up to `length` bytes, fewer only at the end; -1 on an error.
using Reader = std::function<long(unsigned char* data, std::size_t length)>;
using Writer = std::function<bool(const unsigned char* data, std::size_t length)>;

// The push side: header and metadata first, then content chunks, each handed to `write`.
bool seal(const Reader& read, const Writer& write, const SealKey& key, const SealMetadata& metadata);
// The pull side; `write` receives the clear content. See Sealing::openFd.
bool open(const Reader& read, const Writer& write, const SealKey& key, SealKind kind, SealMetadata* metadata,
          const Sealing::Admit& admit);

// Wipes a secretstream state when it goes out of scope.
struct StreamState {
    crypto_secretstream_xchacha20poly1305_state state{};
    ~StreamState() { sodium_memzero(&state, sizeof state); }
};

}  // namespace platform::sealformat
