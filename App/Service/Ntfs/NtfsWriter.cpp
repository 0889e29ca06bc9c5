/*
 * Runs at most one write, delete or unmount at a time, with its state kept on the main queue and
 * the slow work done by the helper or on a global queue. A write to a disk already writable goes
 * straight to copy; otherwise an enable request goes out and poll watches for the mount, then
 * remembers the device and calls copy. The helper's answers, the last poll and the deadline all
 * meet in end, where the flow number and writing_ let only the first ending through. The
 * remembered device also decides whether deleteTicked and unmount may run, and followMounts keeps
 * it in step with the mount table.
 */
#include "App/Service/Ntfs/NtfsWriter.h"

#include "App/Model/Modules.h"
#include "App/Service/Clean/HelperFailure.h"
#include "App/Service/Clean/XPCUtil.h"
#include "App/Service/Ntfs/WritableMount.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/System/Volumes.h"

namespace sweepora {

namespace {

std::string deviceNode(const std::string& diskId) { return "/dev/" + diskId; }

// The device mounted at the NTFS mount point (the last of stacked mounts, the one seen there);
// empty when nothing is.
std::string deviceAtNtfsPoint() {
    const std::string mountPoint = platform::Locations::ntfsMountPoint();
    std::string device;
    for (const auto& volume : platform::Volumes::mounted())
        if (volume.mountPoint == mountPoint) device = volume.device;
    return device;
}

}  // namespace

// Hands a request's answer to the flow it belongs to, on the main queue. The enable's answer ends
// only a refused enable, with the helper's reason; once it succeeds the poll sends the copy. The
// copy's answer ends the write.
class NtfsWriter::Receiver : public DeleteFilesProgressProtocol {
public:
    Receiver(std::weak_ptr<NtfsWriter> writer, std::uint64_t flow, bool enables)
        : writer_(std::move(writer)), flow_(flow), enables_(enables) {}
    void processed(const std::string&, std::int64_t, std::int64_t) override {}
    void finished(bool result, const Folders& folders, std::int64_t) override {
        if (!enables_) return end(result ? Outcome::copied : Outcome::copyFailed, "");
        if (!result) end(Outcome::enableFailed, refusalOf(folders));
    }
    void installFail(const std::string& error, std::int64_t) override {
        end(enables_ ? Outcome::enableFailed : Outcome::copyFailed, HelperFailure::reason(error));
    }

private:
    void end(Outcome outcome, std::string why) {
        // The hop keeps the writer's fields on one queue, so they need no lock. The weak pointer
        // lets the writer go away while a request is out; its answer is then dropped.
        platform::DispatchQueue::main().async([writer = writer_, flow = flow_, outcome, why = std::move(why)] {
            if (auto self = writer.lock()) self->end(flow, outcome, why);
        });
    }
    std::weak_ptr<NtfsWriter> writer_;
    std::uint64_t flow_;
    bool enables_;
};

NtfsWriter::World NtfsWriter::World::standard() {
    World world;
    world.send = [](const Folders& folders, std::shared_ptr<DeleteFilesProgressProtocol> receiver, std::int64_t type,
                    std::int64_t moduleIndex) {
        XPCUtil::main()->operation(folders, std::move(receiver), type, moduleIndex);
    };
    // Both sides are full paths such as "/dev/sdb1". An empty device would match an empty mount
    // point, so callers must pass a real one.
    world.writableMountOf = [](const std::string& device) { return deviceAtNtfsPoint() == device; };
    // A device no longer seen at the mount point counts as down: the answer is true, the helper is
    // not asked and why stays as it was.
    world.unmount = [](const std::string& device, std::string& why) {
        // Root's mount, which only the helper may take down.
        return deviceAtNtfsPoint() != device || WritableMount::unmount(device, platform::Locations::ntfsMountPoint(), why);
    };
    world.ownWritableMount = [] { return WritableMount::ownDevice(); };
    return world;
}

std::shared_ptr<NtfsWriter> NtfsWriter::make(World world) { return std::make_shared<NtfsWriter>(std::move(world)); }

std::int64_t NtfsWriter::moduleIndex() { return Modules::toolKitFinder(ToolKitFeature::ntfs); }

Folders NtfsWriter::remountRequest(const std::vector<std::string>& mountPaths) {
    Folders request;
    for (const auto& path : mountPaths) request[path] = {};
    return request;
}

// Takes no part in the write flow: isBusy is not asked, no state changes, and the receiver gets
// the answer without Receiver's hop to the main queue.
void NtfsWriter::remountWritable(const std::vector<std::string>& mountPaths,
                                 std::shared_ptr<DeleteFilesProgressProtocol> receiver) {
    world_.send(remountRequest(mountPaths), std::move(receiver), static_cast<std::int64_t>(OperationType::handleUSB),
                moduleIndex());
}

std::string NtfsWriter::refusalOf(const Folders& answer) {
    // A key is "<path>: <why>", so the known texts are looked for at its end and returned without
    // the path. With no match in any key, the first key is returned whole, path included.
    for (const auto& [said, unused] : answer)
        for (const char* text : {ntfsVolumeInUseElsewhereText, ntfsMountPointTakenText})
            if (said.ends_with(text)) return text;
    return answer.empty() ? "" : answer.begin()->first;
}

Folders NtfsWriter::request(const USBModels& disk, std::size_t row, const std::string& file) {
    // The negative numbers mark which key is which: -2 goes with the device name and -3 with the
    // mount path, as in WritableMount::unmount. The file carries the row and the last item's
    // index: row 2 of a disk listing 5 items gives {2, 4}. The count is made signed before 1 is
    // taken off, so an empty disk gives -1 and does not wrap.
    return {{disk.diskId, {-2, -1}},
            {file, {static_cast<std::int64_t>(row), static_cast<std::int64_t>(disk.files.size()) - 1}},
            {disk.url, {-3, -1}}};
}

NtfsWriter::Refusal NtfsWriter::write(const USBModelsPtr& disk, std::size_t row, const std::string& file,
                                      std::function<void(Outcome)> done) {
    // The checks come before any change, so a refused call leaves a running write and its callback
    // untouched.
    if (isBusy()) return Refusal::busy;
    if (!disk) return Refusal::noDisk;
    const std::string device = deviceNode(disk->diskId);
    // There is one NTFS mount point, so a second disk has to wait until the first is unmounted or
    // forgotten.
    if (writableDevice_ && *writableDevice_ != device) return Refusal::otherDisk;
    if (file.empty()) return Refusal::noFile;
    writing_ = true;
    done_ = std::move(done);
    // Numbered before anything is queued, so that the timers and receivers below all carry this
    // write's number.
    const auto flow = ++flow_;
    auto folders = request(*disk, row, file);
    // However the copy ends, or if its answer never comes, the buttons come back.
    platform::DispatchQueue::main().asyncAfter(world_.copyDeadline, [weak = weak_from_this(), flow] {
        if (auto self = weak.lock()) self->end(flow, Outcome::copyFailed);
    });
    // The mount is not checked again here: followMounts is what forgets one that went away.
    if (writableDevice_) {
        copy(folders);
    } else {
        world_.send(folders, std::make_shared<Receiver>(weak_from_this(), flow, true),
                    static_cast<std::int64_t>(OperationType::addFileToNTFS), moduleIndex());
        poll(std::move(folders), device, 1);
    }
    return Refusal::none;
}

// Each check waits one interval first. With the default 1000 ms and 10 attempts, the checks come
// about 1 to 10 seconds after the enable was sent, and the tenth miss ends the write as
// enableFailed.
void NtfsWriter::poll(Folders request, std::string device, int attempt) {
    const auto flow = flow_;
    platform::DispatchQueue::main().asyncAfter(
        world_.pollInterval, [weak = weak_from_this(), flow, request = std::move(request), device, attempt] {
            auto self = weak.lock();
            // A refusal, the deadline or a newer write may have come during the wait. Without this
            // check an old poll could send a copy for a write already reported as ended.
            if (!self || self->flow_ != flow || !self->writing_) return;
            if (self->world_.writableMountOf(device)) {
                // Set before the copy goes, as end relies on it to ignore an enable failure that
                // arrives late.
                self->writableDevice_ = device;
                self->copy(request);
            } else if (attempt >= self->world_.pollAttempts) {
                // No reason is passed, so failure() is empty after a timeout.
                self->end(flow, Outcome::enableFailed);
            } else {
                self->poll(request, device, attempt + 1);
            }
        });
}

void NtfsWriter::copy(const Folders& request) {
    world_.send(request, std::make_shared<Receiver>(weak_from_this(), flow_, false),
                static_cast<std::int64_t>(OperationType::moveFileToNTFS), moduleIndex());
}

void NtfsWriter::end(std::uint64_t flow, Outcome outcome, std::string why) {
    if (flow != flow_ || !writing_) return;
    // The disk became writable and the copy went: only the copy's answer ends the write now.
    if (outcome == Outcome::enableFailed && writableDevice_) return;
    // Cleared before the callback runs, and done_ is moved out first, so that done may start the
    // next write from inside itself.
    writing_ = false;
    failure_ = std::move(why);
    if (auto done = std::move(done_)) done(outcome);
}

bool NtfsWriter::deleteTicked(const USBModels& disk, std::function<void(std::vector<RemovalFailure> kept)> done) {
    if (isBusy() || !writableDevice_ || *writableDevice_ != deviceNode(disk.diskId)) return false;
    // Copied on the main queue because a refresh changes the shared list in place; the removal
    // thread works on this copy alone.
    std::vector<std::pair<RemovalFailure, platform::ItemIdentity>> ticked;
    for (const auto& item : disk.files)
        if (item->state == 1) ticked.push_back({{item->title, item->url.path(), {}}, item->scanned});
    // Set before the work is queued, so a second call is refused even while the first has not
    // started.
    working_ = true;
    // A ticked folder may hold a whole tree, and the disk may be slow.
    platform::DispatchQueue::global(platform::QoS::userInitiated)
        .async([weak = weak_from_this(), ticked = std::move(ticked), done = std::move(done)]() mutable {
            std::vector<RemovalFailure> kept;
            // One failure does not stop the rest. Of three ticked items where one is removed, one
            // is missing and one is refused, two end up in kept.
            for (auto& [item, scanned] : ticked) {
                const auto status = platform::ScannedRemoval::remove(item.path, scanned);
                if (status == platform::ScannedRemoval::Status::removed) continue;
                item.reason = status == platform::ScannedRemoval::Status::missing ? RemovalFailures::gone
                                                                                  : RemovalFailures::reasonKept(status);
                kept.push_back(std::move(item));
            }
            platform::DispatchQueue::main().async([weak, done = std::move(done), kept = std::move(kept)]() mutable {
                // The removals run to their end even if the writer goes away meanwhile; only the
                // callback is lost then.
                const auto self = weak.lock();
                if (!self) return;
                self->working_ = false;
                if (done) done(std::move(kept));
            });
        });
    return true;
}

bool NtfsWriter::unmount(std::function<void(bool down, const std::string& why)> done) {
    if (!writableDevice_ || isBusy()) return false;
    working_ = true;
    // The function and the device are copied into the block, so the global queue never reads the
    // writer's fields.
    platform::DispatchQueue::global(platform::QoS::userInitiated)
        .async([weak = weak_from_this(), unmount = world_.unmount, device = *writableDevice_,
                done = std::move(done)]() mutable {
            std::string why;
            const bool down = unmount(device, why);
            platform::DispatchQueue::main().async([weak, down, why = std::move(why), done = std::move(done)] {
                const auto self = weak.lock();
                if (!self) return;
                self->working_ = false;
                // After a failed unmount the device stays remembered, so that it can be tried
                // again.
                if (down) self->writableDevice_.reset();
                if (done) done(down, why);
            });
        });
    return true;
}

void NtfsWriter::followMounts() {
    // A running poll sets the device and a running unmount clears it; changing it here would cut
    // across them.
    if (isBusy()) return;
    // Falls through after forgetting, so one call can drop /dev/sdb1 and take up the user's own
    // mount of /dev/sdc1.
    if (writableDevice_ && world_.writableMountOf && !world_.writableMountOf(*writableDevice_)) writableDevice_.reset();
    if (writableDevice_ || !world_.ownWritableMount) return;
    if (std::string device = world_.ownWritableMount(); !device.empty()) writableDevice_ = std::move(device);
}

}  // namespace sweepora
