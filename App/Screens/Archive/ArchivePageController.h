#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Screens/Archive/DecompressionSignleViewDelete.h"
#include "Platform/Archive/ArchiveReader.h"

namespace sweepora {

// What the archive tool page asks of its view. Titles are text keys, localised by the view; an
// alert's text is shown as given.
class ArchivePageViewProtocol {
public:
    virtual ~ArchivePageViewProtocol() = default;
    // Redraws the page from the controller's state.
    virtual void update() = 0;
    // A modal message with the one confirmation button.
    virtual void alert(const std::string& title, const std::string& text) = 0;
};

// The archive tool page's behaviour, shared by the skins: one item at a time, extracted in an
// extraction window when it is an archive, else packed here into a new RAR archive beside it.
class ArchivePageController {
public:
    enum class Mode { extract = 0, pack = 1 };  // `currentStatus`

    static constexpr const char* dropHint = "Add file to compress or decompress.";
    static const char* caption(Mode mode) { return mode == Mode::extract ? "Decompression Path" : "Compression Path"; }
    static const char* buttonTitle(Mode mode) { return mode == Mode::extract ? "Decompression" : "Compression"; }
    static constexpr const char* packingTitle = "Compressioning";

    // `openExtraction` shows a new extraction window for the archive passed to it, as the page
    // showed it, reporting to the receiver passed with it; false when it could not.
    using ExtractionOpener =
        std::function<bool(const platform::ShownArchive& archive, std::weak_ptr<DecompressionSignleViewDelete> receiver)>;
    // Where the skins part: the titles of a packing's alert and a failure's text, the archive a
    // packing makes of an item, whether the page shows the extraction mode again once a packing ended
    // or keeps the last mode, and whether an item given while a packing runs replaces the current one
    // (the packing goes on with the paths it started with, and its end empties the page all the same).
    struct Skin {
        const char* packed;
        const char* failed;
        // The text under a failed packing's title; none: the archiver's own words.
        const char* failedText;
        std::string (*packedArchive)(const std::string& item);
        bool extractsAfterPacking;
        bool takesItemsWhilePacking;
    };
    // "<folder>/<i><name>.rar", the first free i from 0; the last mode stays; no item is taken
    // while packing, as the packing's end empties the page and would drop an item taken meanwhile.
    static const Skin standardSkin;
    // "<folder>/<name>.rar" beside the item (numbered only when taken); back to extraction; an item
    // is taken in every state.
    static const Skin alternateSkin;
    ArchivePageController(ArchivePageViewProtocol& view, ExtractionOpener openExtraction,
                          const Skin& skin = standardSkin);
    ~ArchivePageController();

    // Dropped or chosen items: the first one becomes the item, and decides the mode; an archive is
    // extracted only while it is the one shown now (`ShownArchive`).
    void processURL(const std::vector<std::string>& paths);
    // The action button; `outputPath` is what the output field holds now, the goal of a packing.
    // `receiver` hears how an extraction ended (the page itself).
    void unRarAction(const std::string& outputPath, std::weak_ptr<DecompressionSignleViewDelete> receiver);
    // The extraction window's report, from any thread: the page empties on the main queue.
    void done(bool reuslt);

    const std::optional<std::string>& currentPath() const { return currentPath_; }
    // The item last taken, kept after a packing of it failed until the next one is taken: the
    // drop area may go on showing what failed. None once a packing succeeded or an extraction ended.
    const std::optional<std::string>& lastItem() const { return lastItem_; }
    Mode currentStatus() const { return mode_; }
    // The output path shown for the item; empty without one.
    const std::string& outputPath() const { return outputPath_; }
    bool isPacking() const { return packing_; }
    // Whether `processURL` takes an item now.
    bool takesItems() const { return !packing_ || skin_.takesItemsWhilePacking; }

private:
    void reset(bool keepsLastItem = false);

    ArchivePageViewProtocol& view_;
    ExtractionOpener openExtraction_;
    const Skin& skin_;
    std::optional<std::string> currentPath_, lastItem_;
    std::optional<platform::ShownArchive> shown_;
    Mode mode_ = Mode::extract;
    std::string outputPath_;
    bool packing_ = false;
    std::shared_ptr<ArchivePageController*> self_;
};

}  // namespace sweepora
