#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "Platform/System/Sealing.h"

namespace sweepora::vault {

// The newest generation each vault's list (known by its salt) has reached, kept in the settings
// rather than in the vault folder, so that an old copy of the folder put back is noticed.
// `unreadable` receives why the settings could not be read: what they remember is then unknown, and
// must not be taken for nothing.
std::uint64_t newestGeneration(const platform::Salt& salt, std::error_code* unreadable = nullptr);
// Raises the remembered generation to `generation`; a lower one is ignored, and so are settings that
// cannot be read (nothing is written over them).
void recordGeneration(const platform::Salt& salt, std::uint64_t generation);
// Makes `generation` the newest, also when it is lower: the user accepted an older list.
void acceptGeneration(const platform::Salt& salt, std::uint64_t generation);
// The salts of the vaults whose lists the settings remember, the highest generation first; none
// when they remember no list.
std::vector<platform::Salt> rememberedSalts(std::error_code* unreadable = nullptr);
// The vault folder the last list was saved in (device and inode), kept beside the generations: a
// copy put at its name while another process still holds it is told apart by it.
void recordFolder(std::uint64_t device, std::uint64_t inode);
std::optional<std::pair<std::uint64_t, std::uint64_t>> recordedFolder();
// Whether a list this process opened since its last save was older than the newest its vault had
// had (the backup one save behind, an older list accepted, or one the settings know nothing of):
// its entries may miss the last steps until they are settled and saved.
void noteOpenedBehind();
void noteListSaved();
bool openedBehind();

}  // namespace sweepora::vault
