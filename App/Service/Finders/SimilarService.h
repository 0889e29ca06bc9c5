#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "App/Model/CategoryInfo.h"
#include "App/Model/DetailInfo.h"
#include "App/Model/FeatureInfo.h"
#include "App/Service/Finders/BKTreeService.h"
#include "App/Service/Scan/Service.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

// The similar-picture finder: groups the hashed pictures of a scan and regroups them after a clean.
class SimilarService : public Service {
public:
    using Done = std::function<void(FeatureInfo featureInfo, int64_t size)>;
    using Hashes = std::map<std::string, BKTreeService::Term>;        // picture path -> hash
    using Nodes = std::map<std::string, DetailInfoPtr>;               // picture path -> result node
    using AnalysisResult = std::map<std::string, std::vector<std::string>>;  // leader -> members

    // Largest Hamming distance at which two hashes count as similar; read afresh for every query
    // while the settings window may write it.
    static inline std::atomic<int64_t> threshold{5};

    // Queries `bkTree` once for every picture of `data`, in ascending key order, on a serial queue
    // of its own; every answer of two or more pictures becomes a group. Then builds the categories
    // on `dispatch` and, on the main queue, sets the scan state of `featureInfo.finder` to end and
    // calls `done` exactly once. Returns as soon as the work is submitted.
    static void analyzingData(Hashes data, Nodes detailData, BKTreeService bkTree, FeatureInfo featureInfo,
                              Done done, platform::DispatchQueue dispatch);

    // One category per group, in leader order; a group left with fewer than two result nodes is
    // dropped. Runs on the calling thread and posts the end of the scan to the main queue.
    static void organizeData(const AnalysisResult& analysisResult, const Nodes& detailData, FeatureInfo featureInfo,
                             Done done);

    // After a clean: keeps the groups that still hold two or more pictures, renumbers them and their
    // members, and sets each group's size to the sum of the members that remain.
    static std::vector<CategoryInfo> updateCateogry(std::vector<CategoryInfo> finshCategory);
};

}  // namespace sweepora
