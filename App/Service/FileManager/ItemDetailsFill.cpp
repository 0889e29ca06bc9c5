#include "App/Service/FileManager/ItemDetailsFill.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "App/UI/Text/ByteCount.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/DirectoryEnumerator.h"
#include "Platform/Foundation/FileManager.h"

namespace sweepora {

namespace {

void describe(std::string& into, const platform::ResourceValues& values) {
    into += std::to_string(values.device) + ':' + std::to_string(values.inode) + ':' +
            std::to_string(values.fileSize.value_or(-1)) + ':' +
            std::to_string(values.modificationDate.time_since_epoch().count()) + ':' +
            (values.isDirectory ? 'd' : values.isRegularFile ? 'f' : values.isSymbolicLink ? 'l' : 'o');
}

// What the item is now, as cheaply as it can be told apart from what it was; none when it cannot
// be read (such an item is read again every time: it may come back).
std::optional<std::string> signature(const std::string& path) {
    const auto values = platform::FileManager::resourceValues(path);
    if (!values) return std::nullopt;
    std::string seen;
    describe(seen, *values);
    if (!values->isDirectory) return seen;
    platform::DirectoryEnumerator walk(path);
    while (auto entry = walk.nextObject()) {
        seen += '\n' + entry->path + '\0';
        describe(seen, entry->values);
    }
    return seen;
}

struct Read {
    std::string signature;
    InfoDict base, additional;
    std::optional<std::int64_t> size;  // what the base's "Size" words
};

// What was read of each item this run, by path; any thread.
class Remembered {
public:
    std::optional<Read> find(const std::string& path, const std::string& now) {
        std::lock_guard lock(mutex_);
        const auto found = items_.find(path);
        if (found == items_.end() || found->second.signature != now) return std::nullopt;
        return found->second;
    }
    void keep(const std::string& path, Read read) {
        std::lock_guard lock(mutex_);
        items_[path] = std::move(read);
    }

private:
    std::mutex mutex_;
    std::map<std::string, Read> items_;
};

Remembered& remembered() {
    static Remembered shared;
    return shared;
}

}  // namespace

void ItemDetailsFill::show(const platform::URL& url, Shown shown) {
    const unsigned asked = ++*generation_;
    const std::weak_ptr<unsigned> current = generation_;
    // The size is worded when shown, in the language of that moment: a kept read may be older.
    const auto publish = [shown, current, asked](Part part, InfoDict found, std::optional<std::int64_t> size = {}) {
        platform::DispatchQueue::main().async([shown, current, asked, part, found = std::move(found), size]() mutable {
            const auto now = current.lock();
            if (!now || *now != asked) return;
            if (size) found["Size"] = ByteCount::fileText(*size);
            shown(part, found);
        });
    };
    platform::DispatchQueue::global(platform::QoS::userInitiated).async([publish, url] {
        const std::string path = url.path();
        const auto before = signature(path);
        if (before) {
            if (auto known = remembered().find(path, *before)) {
                publish(Part::base, std::move(known->base), known->size);
                publish(Part::additional, std::move(known->additional));
                return;
            }
        }
        Read read;
        read.size = FileManagerService::handleBaseInfo(url, read.base);
        publish(Part::base, read.base, read.size);
        FileManagerService::handlerAdditionalInfo(url, read.additional);
        InfoDict additional = read.additional;
        // Kept only when nothing changed while it was read; kept before it is shown, so that showing
        // it again once it is on the screen finds it.
        if (before && signature(path) == before) {
            read.signature = *before;
            remembered().keep(path, std::move(read));
        }
        publish(Part::additional, std::move(additional));
    });
}

}  // namespace sweepora
