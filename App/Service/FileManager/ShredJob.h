#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Shared/Messages/DeleteFilesProgressProtocol.h"
#include "Shared/Messages/PrivilegedRequest.h"

namespace sweepora {

/// One shred of a chosen file or folder through the helper: every regular file of it (hidden ones
/// included) is overwritten in place and removed by the helper; a folder is removed afterwards only
/// when every file in it was shredded. The job hears only its own request's answers. View-free: the
/// screen that starts it learns the end through `done`, on the main queue, exactly once. The walks of
/// a folder (for the request, and for what is left of it after) run on a global queue.
class ShredJob : public DeleteFilesProgressProtocol, public std::enable_shared_from_this<ShredJob> {
public:
    /// How the request leaves (the broker client by default).
    using Sender = std::function<void(const Folders& request, std::shared_ptr<DeleteFilesProgressProtocol> receiver)>;
    /// `shredded`: the chosen item is gone. Otherwise it stays, with what the helper did not shred;
    /// `why` is a text key when the road to the helper says why (it could not be installed or
    /// reached, or gave no sign in time), else empty.
    using Done = std::function<void(const std::string& path, bool shredded, const std::string& why)>;

    /// The module index of the requests: the file manager feature's own, not the 0 of the junk
    /// clean, whose answers would otherwise end a shred (and a shred's answers that clean).
    static std::int64_t moduleIndex();
    /// How long the job waits for a sign of the helper (an answer or a file done) before it fails.
    static constexpr std::chrono::seconds standardDeadline{60};

    /// The request for `path`: each regular file's path mapped to [0, shredder] and what the listing
    /// saw of it (`deleteEntryValue`). Nothing when what the item is cannot be read.
    static std::optional<Folders> request(const std::string& path);

    /// Whether `path` is one no shred may touch: the root, the home folder or a volume's root.
    static bool refuses(const std::string& path);

    /// Sends the shred of `path` once its request is made (the request is sent on the main queue);
    /// null (nothing sent, no `done`) when `path` is refused. A request that cannot be made ends the
    /// job unshredded.
    static std::shared_ptr<ShredJob> start(const std::string& path, Done done, Sender sender = {},
                                           std::chrono::milliseconds deadline = standardDeadline);

    const std::string& path() const { return path_; }

    void processed(const std::string& url, std::int64_t size, std::int64_t moduleIndex) override;
    void finished(bool result, const Folders& folders, std::int64_t moduleIndex) override;
    void installFail(const std::string& error, std::int64_t moduleIndex) override;

    ShredJob(std::string path, Done done, std::chrono::milliseconds deadline)
        : path_(std::move(path)), done_(std::move(done)), deadline_(deadline) {}

private:
    // On the main queue: ends the job once.
    void end(bool shredded, const std::string& why = {});
    void armDeadline();

    const std::string path_;
    Done done_;
    const std::chrono::milliseconds deadline_;
    bool over_ = false;          // main queue only
    std::uint64_t lifeSign_ = 0; // main queue only: counts signs of the helper, so a deadline armed
                                 // before the latest one is stale
};

}  // namespace sweepora
