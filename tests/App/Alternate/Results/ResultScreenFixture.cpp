/*
 * Drives a result screen the way a person would: files are written to disk, a finder is opened and
 * scanned, and its View button leads to the result screen, whose boxes and Clean button are then
 * clicked. Reveal requests and modal requests are answered here and recorded for the test to
 * check. Files must be put before open(), which sets the scan and result that the later helpers
 * rely on.
 */
#include "tests/App/Alternate/Results/ResultScreenFixture.h"

#include <filesystem>
#include <fstream>

#include "App/Alternate/Results/VelmoraResultViewController.h"
#include "App/Alternate/Clean/VelmoraScanScreen.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/Alternate/Results/AlternateResultScenes.h"
#include "App/Screens/Clean/Flow/ScanFlow.h"
#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/Alert.h"
#include "Platform/AppKit/AnimationClock.h"
#include "Platform/AppKit/Appearance.h"
#include "Platform/AppKit/EventSimulator.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/ModalResponse.h"
#include "Platform/AppKit/OutlineView.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Qt/Screenshot.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/Window.h"
#include "Platform/AppKit/Workspace.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora::test {

namespace fs = std::filesystem;

ResultScreenFixture::ResultScreenFixture() {
    AlternateResultScenes::registerAll();
    platform::Workspace::setRevealer([this](const std::string& path, platform::Workspace::Shown done) {
        revealed.push_back(path);
        done(true);
    });
    platform::ModalHost::shared().setHandler([this](const platform::ModalHost::Request& request) {
        if (request.alert) asked.push_back(request.alert->informativeText);
        platform::ModalHost::Answer reply;
        // Queued answers are used up first, one per request, then the standing answer applies.
        // With {0, 1} the first request gets the first button, the second gets the second, and a
        // third falls back to the standing answer.
        long button = answer;
        if (!answers.empty()) {
            button = answers.front();
            answers.erase(answers.begin());
        }
        reply.response = platform::alertFirstButtonReturn + button;
        return std::optional(reply);
    });
    fs::create_directories(ALTERNATE_SHOTS_DIR);
}

// The revealer captures this fixture, so it must not outlive it.
ResultScreenFixture::~ResultScreenFixture() { platform::Workspace::setRevealer(nullptr); }

std::string ResultScreenFixture::put(const std::string& path, std::size_t bytes, char fill) const {
    fs::create_directories(fs::path(path).parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // scan reads it. Equal size and fill give identical files.
    std::ofstream(path, std::ios::binary) << std::string(bytes, fill);
    return path;
}

std::vector<CategoryInfo>& ResultScreenFixture::categories() { return scan->featureInfo()->categoryInfo; }

bool ResultScreenFixture::open(int finder) {
    scan = openFeature(finder);
    if (!scan || !scan->featureInfo()) return false;
    for (auto& category : categories()) category.state = 1;
    platform::EventSimulator::click(*scan->scanBtn.lock());
    if (!pumpUntil([&] { return scan->flow().look() == ScanFlow::Look::finished; })) return false;
    platform::EventSimulator::click(*scan->viewBtn.lock());
    if (!pumpUntil([&] {
            // The cast gives null while another screen is shown, so result is set afresh on each
            // poll.
            result = std::dynamic_pointer_cast<VelmoraResultViewController>(shownChild());
            return result && result->categoryTableDD != nullptr;
        }))
        return false;
    return true;
}

// The row count is read again on each pass, so copies revealed by expanding a group are reached
// later in the same loop. A group row bearing the same path is met first and wins.
std::shared_ptr<CheckBtn> ResultScreenFixture::rowBox(const std::string& path) {
    const auto outline = result->detailOutlineView.lock();
    for (int row = 0; row < outline->numberOfRows(); ++row) {
        const auto item = outline->itemAtRow(row);
        const auto* node = static_cast<DetailInfo*>(item.get());
        if (node->url.path() == path)
            for (const auto& view : outline->viewAt(0, row, true)->subviews())
                if (auto box = std::dynamic_pointer_cast<CheckBtn>(view)) return box;
        for (const auto& child : node->children)
            if (child->url.path() == path) outline->expandItem(item);
    }
    return nullptr;
}

std::shared_ptr<CheckBtn> ResultScreenFixture::categoryBox(int row) {
    const auto cell =
        std::dynamic_pointer_cast<DetailCategoryCellView>(result->categoryTableView.lock()->viewAt(0, row, true));
    return cell ? cell->stateBtn.lock() : nullptr;
}

void ResultScreenFixture::click(const std::shared_ptr<CheckBtn>& box) {
    ASSERT_NE(box, nullptr);
    platform::EventSimulator::click(*box);
    drainMain();
}

// True means only that the session is idle: a declined confirmation also ends that way.
bool ResultScreenFixture::cleanAndWait() {
    platform::EventSimulator::click(*result->cleanBtn.lock());
    return pumpUntil([&] { return !result->session().isBusy(); });
}

void ResultScreenFixture::shootResult(const std::string& name) {
    shootEachLook(ALTERNATE_SHOTS_DIR, name, [&] {
        window->makeKeyAndOrderFront();
        result->SwitchLanguage();
    });
}

}  // namespace sweepora::test
