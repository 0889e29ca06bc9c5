#pragma once

namespace sweepora {

// The kinds route table entries to pages, scanners, screens and cleaners. They have no text or number
// form: the module table loader maps the table's type texts to them and everything else compares cases.

enum class ModuleKind { Status, SizeAndCapacity, Feature };

enum class FeatureKind { Clean, Script, Similar, LargeAndOldFiles, Duplicate };

enum class CategoryKind {
    Default,
    Clean,
    Script,
    Similar,
    LargeAndOldFiles,
    Duplicate,
    Localization,
    SystemCache,
    PhotoCache,
    Sleep,
    Battery,
    DNS,
    EmailAttachment,
    OtherDiskTrashBins,
    LargeAndOldFilesLargeThan100,
    LargeAndOldFilesBetween5To100,
    LargeAndOldFilesOldThan1Year,
    LargeAndOldFilesOldThan30Days,
    WIFISpeed,
    WIFISweep,
};

// A utility category (battery, keep-awake, DNS) holds nothing to remove: its box is its own.
inline bool isUtilityKind(CategoryKind kind) {
    return kind == CategoryKind::Battery || kind == CategoryKind::DNS || kind == CategoryKind::Sleep;
}

enum class DetailKind { Folder, File, Package, SearchKey, PrivacyFile, PrivacyHistory, PrivacyDownloadFile, PrivacySearch, ntfs };

}  // namespace sweepora
