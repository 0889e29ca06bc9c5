#include "HelperTool/Operations/HelperOperations.h"

#include "HelperTool/Operations/DnsFlush.h"
#include "HelperTool/Operations/FolderMove.h"
#include "HelperTool/Operations/NtfsCopy.h"
#include "HelperTool/Operations/NtfsWriteAccess.h"
#include "HelperTool/Operations/OperationCodes.h"
#include "HelperTool/Operations/PrivilegedDelete.h"
#include "HelperTool/Operations/Shredder.h"
#include "HelperTool/Operations/TrashListing.h"

#include "Platform/System/RootGate.h"

namespace sweepora {

void HelperOperations::operation(const Folders& folders, const std::shared_ptr<ProgressSink>& progress, std::int64_t type,
                                 std::int64_t moduleIndex, const Requester& requester, ConnectionScope& scope) {
    const RunLimits limits{settings_.outTime, settings_.clock, &scope.stopped, scope.peerLeft};
    // One gate for the request: its entries run one after the other on this thread, and what it
    // learns of groups and accounts serves them all.
    const platform::RootGate gate(requester.uid);
    switch (static_cast<OperationType>(type)) {
    case OperationType::deleteItems:
        PrivilegedDelete(limits).deleteItems(folders, progress, moduleIndex, gate);
        break;
    case OperationType::shredder:
        Shredder(limits).shred(folders, progress, moduleIndex, gate);
        break;
    case OperationType::move: {
        FolderMove::Answer answer = FolderMove::move(folders, progress, moduleIndex, requester, gate);
        if (progress) progress->finished(answer.result, answer.folders, moduleIndex);
        break;
    }
    case OperationType::getWIFIInfo:
        KnownNetworks(settings_.networks).getWIFIInfo(progress, moduleIndex);
        break;
    case OperationType::dns:
        DnsFlush::flushDNS(progress, moduleIndex);
        break;
    case OperationType::usbTrashFile:
        TrashListing::getUSBTrashInfo(folders, requester.uid, progress, moduleIndex);
        break;
    // The NTFS operations answer too: otherwise the tool could only guess from the volumes it sees
    // whether one became writable, and never learn why one did not.
    case OperationType::addFileToNTFS: {
        const NtfsWriteAccess::Answer answer = NtfsWriteAccess(settings_.ntfs).addFileToNTFS(folders, requester);
        if (progress) progress->finished(answer.result, answer.folders, moduleIndex);
        break;
    }
    case OperationType::unmountNTFS: {
        const NtfsWriteAccess::Answer answer = NtfsWriteAccess(settings_.ntfs).unmountNTFS(folders, requester);
        if (progress) progress->finished(answer.result, answer.folders, moduleIndex);
        break;
    }
    case OperationType::moveFileToNTFS:
        NtfsCopy(settings_.ntfs).moveFileToNTFS(folders, requester, progress, moduleIndex, scope.peerLeft);
        break;
    case OperationType::handleUSB:
    case OperationType::usb: {
        const NtfsWriteAccess::Answer answer = NtfsWriteAccess(settings_.ntfs).handleUSB(folders, requester);
        if (progress) progress->finished(answer.result, answer.folders, moduleIndex);
        break;
    }
    case OperationType::start:
        scope.stopped = false;
        break;
    case OperationType::stop:
        scope.stopped = true;
        break;
    }
}

}  // namespace sweepora
