// The walk half of the similar-picture finder: which files are pictures, their hashes, the hand-over.
#include "App/Service/Finders/SimilarService.h"


#include "App/Service/Finders/DHAAlgorithm.h"
#include "App/Service/Finders/ScanFolderSetting.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Imaging/ImageReader.h"
#include "Platform/System/SystemLog.h"

namespace sweepora {

namespace {

// Created on first use, which C++ does once even when threads race for it. path and setPath share
// this one setting; the regular scan doesn't read it.
ScanFolderSetting& chosenFolder() {
    static ScanFolderSetting chosen(platform::Locations::pictures);
    return chosen;
}

// Looks only at the part after the last slash, so folder names don't count. A fragment may stand
// anywhere in the name, and case matters: for ".png", "a.png.txt" matches, while "a.PNG" and
// "/x.png/notes" don't.
template <std::size_t N>
bool nameContainsAny(const std::string& path, const std::array<std::string_view, N>& fragments) {
    const auto slash = path.find_last_of('/');
    const std::string_view name = slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
    for (auto fragment : fragments)
        if (name.find(fragment) != std::string_view::npos) return true;
    return false;
}

// Works in two tasks on `dispatch`: the first walks the folders and lists the pictures, the second
// hashes them and passes everything on to analyzingData. Path strings tie the parts together, as
// keys of the hashes, the finer looks and the nodes.
void scan(FeatureInfo featureInfo, bool regular, SimilarService::Progress progress,
          SimilarService::ShowPercent showPercent, SimilarService::SingleDone singleDone, SimilarService::Done done,
          platform::DispatchQueue dispatch) {
    if (showPercent) showPercent(0);
    // The decoders start while the folders are walked.
    platform::ImageReader::startDecoders();
    dispatch.async([=]() mutable {
        const std::string root = regular ? SimilarService::regularPath() : SimilarService::path();
        FinderWalk::SeenFiles seen;
        std::vector<std::string> pictures;
        const FolderServices::Filter filter = [&](const URLResourceValues& values, platform::DirectoryEnumerator*) {
            const auto path = values.path();
            // Only a regular file is a picture: a folder named like one, listed, would be offered for
            // removal with all it holds.
            if (!path || !values.isRegularFile().value_or(false)) return false;
            // checkIsBackPicture is true for a name free of every black_list fragment, so a
            // picture must pass both tests.
            if (!SimilarService::checkIsBackPicture(path) || !SimilarService::checkIsPicture(path)) return false;
            if (regular && !platform::FileManager::isDeletableFile(*path)) return false;
            // Asked only of pictures that passed the other tests, and before the push, so that a
            // file met again is not listed for hashing twice.
            if (!seen.firstVisit(values)) return false;
            pictures.push_back(*path);
            return true;
        };
        const auto nodes = FinderWalk::walk(FinderWalk::topLevelItems(root, progress), FinderWalk::walkKeys(), {.skipsHiddenFiles = true},
                                            featureInfo.finder, progress, showPercent, filter,
                                            [&singleDone](const RootResult&) {
                                                if (singleDone) singleDone(-1, 0);
                                            });
        // Queued only after the walk has returned, so the copies captured here hold the full
        // lists. Being `mutable` lets the task move its copies on.
        dispatch.async([=]() mutable {
            SimilarService::Nodes detailData;
            // The key has to equal the path the filter stored in `pictures`: organizeData finds a
            // picture's node by that name and leaves out one it can't find.
            for (const auto& node : nodes) detailData[SimilarService::handleURLToString(node->url)] = node;
            SimilarService::FinerLooks looks;
            platform::FilePreview::RendererShare drawings(SimilarService::drawingBudget);
            auto data = SimilarService::hashPictures(pictures, &looks, &drawings);
            if (drawings.passedOver() > 0)
                SWEEPORA_SYSLOG(notice, std::to_string(drawings.passedOver()) +
                                            " drawn pictures passed over: the scan's renderer budget was spent");
            // Built before `data` is moved away in the next call; analyzingData needs both, the
            // map for its queries and the tree for the answers.
            auto tree = BKTreeService::mkBKTree(data);
            SimilarService::analyzingData(std::move(data), std::move(detailData), std::move(tree),
                                          std::move(featureInfo), std::move(done), dispatch, std::move(looks));
        });
    });
}

}  // namespace

std::string SimilarService::path() { return chosenFolder().get(); }

void SimilarService::setPath(std::string folder) { chosenFolder().set(std::move(folder)); }

std::string SimilarService::regularPath() { return platform::Locations::home() + "/Desktop"; }

bool SimilarService::checkIsPicture(const std::optional<std::string>& filePath) {
    return filePath && nameContainsAny(*filePath, white_list);
}

// A missing path passes here but fails checkIsPicture, so the two tests together still turn it
// down.
bool SimilarService::checkIsBackPicture(const std::optional<std::string>& filePath) {
    return !filePath || !nameContainsAny(*filePath, black_list);
}

void SimilarService::scanSimilar(FeatureInfo featureInfo, std::string_view version, Progress progress,
                                 ShowPercent showPercent, SingleDone singleDone, Done done,
                                 platform::DispatchQueue dispatch) {
    ScanStatus::set(featureInfo.finder, ScanState::start);
    if (version == "pro") {
        scanProSimilar(std::move(featureInfo), std::move(progress), std::move(showPercent), std::move(singleDone),
                       std::move(done), std::move(dispatch));
    } else if (version == "regular") {
        scanRegularSimilar(std::move(featureInfo), std::move(progress), std::move(showPercent),
                           std::move(singleDone), std::move(done), std::move(dispatch));
    } else {
        // Nothing is looked for, but the scan still ends: a screen showing it as running would wait
        // for an end that never came.
        analyzingData({}, {}, {}, std::move(featureInfo), std::move(done), std::move(dispatch));
    }
}

void SimilarService::scanProSimilar(FeatureInfo featureInfo, Progress progress, ShowPercent showPercent,
                                    SingleDone singleDone, Done done, platform::DispatchQueue dispatch) {
    scan(std::move(featureInfo), false, std::move(progress), std::move(showPercent), std::move(singleDone),
         std::move(done), std::move(dispatch));
}

void SimilarService::scanRegularSimilar(FeatureInfo featureInfo, Progress progress, ShowPercent showPercent,
                                        SingleDone singleDone, Done done, platform::DispatchQueue dispatch) {
    // The flag switches two things at once: the walk starts at the Desktop folder, and only
    // pictures the user may delete are kept.
    scan(std::move(featureInfo), true, std::move(progress), std::move(showPercent), std::move(singleDone),
         std::move(done), std::move(dispatch));
}

// Each range of pictures fills only its own slots, so the threads need no lock; the maps, which
// can't be filled from several threads at once, are built afterwards on the calling thread.
SimilarService::Hashes SimilarService::hashPictures(const std::vector<std::string>& paths, FinerLooks* looks,
                                                   platform::FilePreview::RendererShare* drawings) {
    platform::FilePreview::RendererShare own(drawingBudget);
    if (!drawings) drawings = &own;
    std::vector<std::optional<BKTreeService::Term>> hashes(paths.size());
    std::vector<std::optional<DHAAlgorithm::Finer>> finer(looks ? paths.size() : 0);
    // A few pictures at a time, as the decoders take them, on a thread for each decoder.
    const auto threads = std::size_t(platform::ImageReader::decodersAtOnce());
    FinderWalk::parallelForRanges(paths.size(), platform::ImageReader::picturesAtOnce, threads, [&](auto begin, auto end) {
        const std::span<const std::string> some(paths.data() + begin, end - begin);
        if (!looks) {
            auto grey = DHAAlgorithm::grayImages(some, 9, 8, drawings);
            // Needs one entry per picture, in the same order: a longer result would spill into the
            // slots of another range.
            std::move(grey.begin(), grey.end(), hashes.begin() + std::ptrdiff_t(begin));
            return;
        }
        auto seen = DHAAlgorithm::looks(some, drawings);
        for (std::size_t i = begin; i < end; ++i) {
            // `seen` counts from the start of the range, `hashes` from the start of the list: with
            // begin 8 and end 10, seen[0] belongs to paths[8]. A picture without a look leaves
            // both of its slots empty.
            if (!seen[i - begin]) continue;
            hashes[i] = std::move(seen[i - begin]->hash);
            finer[i] = std::move(seen[i - begin]->finer);
        }
    });
    Hashes data;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // A picture without a hash is left out of both maps, so it is neither queried nor grouped.
        if (!hashes[i]) continue;
        data[paths[i]] = std::move(*hashes[i]);
        if (looks && finer[i]) (*looks)[paths[i]] = std::move(*finer[i]);
    }
    return data;
}

}  // namespace sweepora
