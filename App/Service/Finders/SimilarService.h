#pragma once
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "App/Model/CategoryInfo.h"
#include "App/Model/DetailInfo.h"
#include "App/Model/FeatureInfo.h"
#include "App/Service/Finders/BKTreeService.h"
#include "App/Service/Finders/DHAAlgorithm.h"
#include "App/Service/Finders/FinderWalk.h"
#include "App/Service/Scan/Service.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Imaging/FilePreview.h"

namespace sweepora {

// The similar-picture finder: walks a picture folder, hashes every picture, groups the pictures whose
// hashes lie within `threshold` of each other, and regroups them after a clean. A picture reached
// under several paths is hashed once; links, folders with picture-like names and pictures that do
// not decode are never hashed nor grouped.
class SimilarService : public Service {
public:
    using Progress = FinderCallbacks::Progress;
    using ShowPercent = FinderCallbacks::ShowPercent;
    using SingleDone = FinderCallbacks::SingleDone;
    using Done = std::function<void(FeatureInfo featureInfo, int64_t size)>;
    using Hashes = std::map<std::string, BKTreeService::Term>;        // picture path -> hash
    using Nodes = std::map<std::string, DetailInfoPtr>;               // picture path -> result node
    using AnalysisResult = std::map<std::string, std::vector<std::string>>;  // leader -> members
    using FinerLooks = std::map<std::string, DHAAlgorithm::Finer>;           // picture path -> finer look

    // How alike (DHAAlgorithm::likeness) a picture the hashes match must be to the one queried to
    // join its group, its colours the same (DHAAlgorithm::sameColours): the 64-value hash of a smooth
    // picture says little beyond its light's general direction, so different pictures of the same
    // layout would match on it alone.
    static constexpr double likenessFloor = 0.96;
    // The floor for two pictures whose grey levels spread by `spreadA` and `spreadB` (standard
    // deviations, DHAAlgorithm::Finer::spread): likenessFloor less what re-encoding noise of about
    // 1.5 levels takes from the fainter one's likeness, never below 0.8. A faint picture's JPEG copy
    // keeps a likeness of 0.85-0.95 from such noise alone.
    static double likenessFloorFor(double spreadA, double spreadB);
    // Pictures whose grey levels spread by less than this many levels: their hashes are mostly the
    // noise of their copies, so each is also compared with every other faint picture its colours
    // may match (DHAAlgorithm::mayShareColours).
    static constexpr double faintSpread = 8;

    // Largest Hamming distance at which two hashes count as similar; the settings window may write
    // it at any time. A grouping reads it once, for all its queries: a change in the middle would
    // group the pictures queried before it by one threshold and the rest by another.
    // The hashes only pick the candidates that the finer look then confirms (likenessFloor), so the
    // default net is wider than the 5 that suits the hashes alone: a smooth picture's hash flips bits
    // on any re-encoding, so at 5 the copies (resized, re-encoded, cropped, stamped) pair up at
    // 93-96 % and at 8 at 97.5-100 %, while the look check keeps the precision where it is at 5
    // (bench/finders, seeds 1-3).
    static constexpr int64_t defaultThreshold = 8;
    static inline std::atomic<int64_t> threshold{defaultThreshold};

    // Root of the "pro" variant: the folder last chosen on a scan screen, the Pictures folder until
    // then; safe to change while a scan runs. The "regular" variant walks the Desktop.
    static std::string path();
    static void setPath(std::string folder);
    static std::string regularPath();

    // Name fragments (case-sensitive, anywhere in the file name) of pictures and of thumbnails.
    static constexpr std::array<std::string_view, 6> white_list{".JPG", ".JPEG", ".jpeg", ".jpg", ".PNG", ".png"};
    static constexpr std::array<std::string_view, 2> black_list{"_thumb_", "_mini_"};
    // Whether the last path component names a picture: false for no path.
    static bool checkIsPicture(const std::optional<std::string>& filePath);
    // Whether the last path component is free of thumbnail marks: true for no path.
    static bool checkIsBackPicture(const std::optional<std::string>& filePath);

    // Starts a scan on `dispatch` ("pro" or "regular"). showPercent gets 0 on the calling thread, then
    // 1/N per top-level item of the root on the main queue; singleDone gets (-1, 0) per item on the
    // scan's queue; each picture found goes to `progress`. The pictures are hashed on all cores, and
    // the grouping ends every scan, whatever the version, with exactly one `done` (an unknown version
    // finds nothing).
    static void scanSimilar(FeatureInfo featureInfo, std::string_view version, Progress progress,
                            ShowPercent showPercent, SingleDone singleDone, Done done, platform::DispatchQueue dispatch);
    static void scanProSimilar(FeatureInfo featureInfo, Progress progress, ShowPercent showPercent,
                               SingleDone singleDone, Done done, platform::DispatchQueue dispatch);
    static void scanRegularSimilar(FeatureInfo featureInfo, Progress progress, ShowPercent showPercent,
                                   SingleDone singleDone, Done done, platform::DispatchQueue dispatch);

    // What a scan's drawn pictures (SVG, whatever their names) may cost the renderer in all: one
    // heavy drawing takes the renderer's whole limit, and a folder of them would take minutes of
    // every core. The pictures past it are passed over and counted.
    static constexpr std::chrono::seconds drawingBudget{16};

    // The hashes of `paths` (9 x 8 difference hashes), computed on all cores, and their finer looks
    // into `looks` when given; a picture that does not decode has no entry. Drawn pictures are drawn
    // side by side in the renderer pool within `drawings` (what they cost, what was passed over), or
    // without one within a share of drawingBudget of their own.
    static Hashes hashPictures(const std::vector<std::string>& paths, FinerLooks* looks = nullptr,
                               platform::FilePreview::RendererShare* drawings = nullptr);

    // Queries `bkTree` once for every picture of `data`, in ascending key order, on a serial queue
    // of its own; every answer of two or more pictures becomes a group. With `looks`, a match
    // joins the queried picture's group only when at least `likenessFloorFor` alike and of the same
    // colours, and stays for later queries otherwise; the exact hashes (DHAAlgorithm::exactHash),
    // and for a faint picture every other faint picture of colours it may match, are matches too,
    // and a picture joins one group at most. The group's member of middle light, when not
    // the queried picture, then asks the same way for matches of its own within two edits of the
    // queried picture's colours. Then builds the categories on `dispatch` and, on the main queue, sets
    // the scan state of `featureInfo.finder` to end and calls `done` exactly once. Returns as soon
    // as the work is submitted.
    static void analyzingData(Hashes data, Nodes detailData, BKTreeService bkTree, FeatureInfo featureInfo, Done done,
                              platform::DispatchQueue dispatch, FinerLooks looks = {});

    // One category per group, in leader order; a group left with fewer than two result nodes is
    // dropped. Runs on the calling thread and posts the end of the scan to the main queue.
    static void organizeData(const AnalysisResult& analysisResult, const Nodes& detailData, FeatureInfo featureInfo,
                             Done done);

    // After a clean: keeps the groups that still hold two or more pictures, renumbers them and their
    // members, and sets each group's size to the sum of the members that remain.
    static std::vector<CategoryInfo> updateCateogry(std::vector<CategoryInfo> finshCategory);
};

}  // namespace sweepora
