#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Service/Clean/RemovalFailure.h"
#include "App/Service/Ntfs/USBModels.h"
#include "Shared/Messages/DeleteFilesProgressProtocol.h"
#include "Shared/Messages/PrivilegedRequest.h"

namespace sweepora {

/// The write flow of the NTFS disk browser, view-free: the helper makes a disk writable at the NTFS
/// mount point and copies a file there; then ticked files can be deleted and the mount taken down.
/// The writable disk is known by its device, so a reordered disk list never aims at another disk.
/// Main queue only; every end is reported through the flow's callback exactly once.
class NtfsWriter : public std::enable_shared_from_this<NtfsWriter> {
public:
    enum class Refusal { none, otherDisk, noDisk, noFile, busy };
    enum class Outcome { copied, copyFailed, enableFailed };

    struct World {
        /// Sends one request to the helper (the broker client by default).
        std::function<void(const Folders&, std::shared_ptr<DeleteFilesProgressProtocol>, std::int64_t type, std::int64_t moduleIndex)> send;
        /// Whether `device`'s writable mount is up at the NTFS mount point. Known by its device,
        /// not by a file-system name: on Linux every FUSE block mount is "fuseblk", so the name
        /// alone would take another disk's mount there for this one's.
        std::function<bool(const std::string& device)> writableMountOf;
        /// Takes the writable mount of `device` down; true once it is gone, else false with why.
        std::function<bool(const std::string& device, std::string& why)> unmount;
        /// The device of a writable mount at the NTFS mount point that is this user's (an earlier
        /// run's); empty when there is none. None asked when not given.
        std::function<std::string()> ownWritableMount;
        std::chrono::milliseconds pollInterval{1000};
        int pollAttempts = 10;
        /// How long a write waits for the copy's answer before it gives up: as long as the helper
        /// lets a copy run, and a minute more for the enable and for the answer to come.
        std::chrono::milliseconds copyDeadline{ntfsCopyDeadline + std::chrono::minutes(1)};
        static World standard();
    };

    static std::shared_ptr<NtfsWriter> make(World world = World::standard());
    /// The module index of the requests: the NTFS feature's own, as the -1 and -2 other screens use
    /// too would let the known networks or the DNS flush take a write's answer.
    static std::int64_t moduleIndex();

    /// The request that remounts each volume at `mountPaths` read-write: each path as it is (blanks
    /// kept, no final "/", which the helper refuses) mapped to nothing.
    static Folders remountRequest(const std::vector<std::string>& mountPaths);
    /// Asks the helper to make the volumes at `mountPaths` writable where they are mounted.
    /// `receiver` hears the helper's answer (each volume it could not make writable, and why) or a
    /// failure to reach it.
    void remountWritable(const std::vector<std::string>& mountPaths, std::shared_ptr<DeleteFilesProgressProtocol> receiver);

    /// Why the helper did not make disks writable, from its answer (a key per volume, "<path>:
    /// <why>"): a text of the tables where it said one, else its own words; empty when it said none.
    static std::string refusalOf(const Folders& answer);

    /// The request for copying `file` onto `disk`, the disk's row `row` in the list.
    static Folders request(const USBModels& disk, std::size_t row, const std::string& file);

    /// Copies `file` onto `disk`, first making the disk writable unless it is already. `done` hears
    /// the end; a refusal is answered at once and nothing is sent.
    Refusal write(const USBModelsPtr& disk, std::size_t row, const std::string& file, std::function<void(Outcome)> done);
    /// Removes the ticked top-level items of `disk` off the main thread when it is the writable one
    /// and nothing else runs, each only while it is the item listed (`ScannedRemoval`: reached
    /// through no link another user could have placed); false otherwise, and `done` never comes.
    /// `done` comes once, on the main queue, when the removals are over, with the items kept and why
    /// (one no longer there among them: nothing was removed of it).
    bool deleteTicked(const USBModels& disk, std::function<void(std::vector<RemovalFailure> kept)> done);
    /// Takes the writable mount down off the main thread; `done` hears, once on the main queue,
    /// whether it went down, and why not. False at once, and no `done`, with no writable mount or
    /// while something else runs.
    bool unmount(std::function<void(bool down, const std::string& why)> done);
    /// The writable disk as mounted now, while nothing runs: forgotten once its writable mount went
    /// (let go from the volume window, the stick pulled out), and, when no disk is writable, the
    /// user's own writable mount an earlier run left, whose files can then be ticked and which can
    /// be let go again.
    void followMounts();

    /// The device of the disk that is writable, if any.
    const std::optional<std::string>& writableDevice() const { return writableDevice_; }
    bool isWriting() const { return writing_; }
    /// Why the last write ended without its copy, when the road to the helper says: the helper could
    /// not be installed or reached (a text key), or refused to make the disk writable (a text key
    /// where the tables have its words, else the helper's own). Empty otherwise.
    const std::string& failure() const { return failure_; }
    /// A write, a delete or an unmount runs: every other one is refused.
    bool isBusy() const { return writing_ || working_; }

    explicit NtfsWriter(World world) : world_(std::move(world)) {}

private:
    class Receiver;
    void poll(Folders request, std::string device, int attempt);
    void copy(const Folders& request);
    void end(std::uint64_t flow, Outcome outcome, std::string why = {});

    World world_;
    std::optional<std::string> writableDevice_;
    bool writing_ = false;
    bool working_ = false;  // a delete or an unmount runs off the main thread
    std::uint64_t flow_ = 0;  // numbers the writes, so a late answer of an ended one is dropped
    std::function<void(Outcome)> done_;
    std::string failure_;
};

}  // namespace sweepora
