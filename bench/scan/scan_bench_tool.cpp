// Command-line driver for compare.sh: builds the seeded tree and runs one measurement per process,
// so its wall time can be set beside du's and md5sum's.
#include "App/Service/Scan/FileHash.h"
#include "bench/scan/TreeGenerator.h"
#include "bench/scan/Walks.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

namespace {

int usage() {
    std::cerr
        << "usage: scan_bench_tool tree ROOT [FILES FOLDERS SEED]\n"
           "       scan_bench_tool size|walk|enumerate PATH [order]   (walk, enumerate: bytes, items[, order digest])\n"
           "       scan_bench_tool md5 FILE\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string command = argv[1];
    const std::string path = argv[2];
    try {
        if (command == "tree") {
            bench::TreeShape shape;
            if (argc == 6) shape = {std::stoll(argv[3]), std::stoll(argv[4]), std::stoull(argv[5])};
            else if (argc != 3) return usage();
            std::cout << bench::describe(bench::ensureTree(path, shape));
        } else if (command == "size") {
            std::cout << bench::folderSize(path) << "\n";
        } else if (command == "walk" || command == "enumerate") {
            const bool withOrder = argc == 4 && std::string(argv[3]) == "order";
            const auto totals = command == "walk" ? bench::walkWithFolderServices(path, withOrder)
                                                  : bench::walkWithEnumerator(path, withOrder);
            std::cout << totals.bytes << " " << totals.items;
            if (withOrder) std::cout << " " << std::hex << totals.order;
            std::cout << std::endl;
            // The nodes go with the process, as a scan keeps them until its results are dropped.
            std::_Exit(0);
        } else if (command == "md5") {
            const auto digest = sweepora::FileHash::md5HashOfFileAtPath(path);
            if (!digest) {
                std::cerr << "no digest for " << path << "\n";
                return 1;
            }
            std::cout << *digest << "\n";
        } else {
            return usage();
        }
    } catch (const std::exception& error) {
        std::cerr << "scan_bench_tool: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
