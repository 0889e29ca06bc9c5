#include "App/Screens/Hide/Flow/HiddenItemsFlow.h"

#include <algorithm>
#include <cstdint>

#include "App/Screens/Hide/Flow/FilePasscode.h"
#include "App/Screens/Hide/Flow/VaultQueue.h"
#include "App/Screens/Hide/HideText.h"
#include "App/Service/Hide/HideService.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Path.h"

namespace sweepora {

struct HiddenItemsFlow::State {
    std::shared_ptr<HideModel> model = std::make_shared<HideModel>(HideKind::Hide);
    HideKind kind = HideKind::Hide;
    bool loaded = false;
    std::optional<HideNotice> question;
    ListProblem problem = ListProblem::none;
    std::uint64_t opening = 0;  // answers of an earlier opening are dropped
    int pending = 0;
};

namespace {

using State = HiddenItemsFlow::State;

// What a step has to say, put in the user's language on the main thread (the texts are not read
// off it).
struct Said {
    std::string title;
    std::string text;
    bool ourText = false;
    bool titleAsIs = false;
    std::string filling{};  // what takes the place of "%@" in a text of ours

    HideNotice local() const {
        // The engine's reasons read in the table too; one the table lacks (it names a path) stays as it is.
        const std::string shown = ourText ? SwitchLanguageService::getLocalString(SettingInfo::valueOf(text), filling)
                                          : SwitchLanguageService::getLocalString(text, filling);
        return {titleAsIs ? title : hidetext::local(title), shown};
    }
};

// What a step hands back to the main thread.
struct Outcome {
    std::shared_ptr<HideModel> model;  // the list read back; none when it did not open
    bool opened = false;               // an opening that opened the list
    std::vector<Said> said;
    std::optional<std::string> question;
    ListProblem problem = ListProblem::none;
    bool asksFilePasscode = false;  // an add found a file of ours that the vault's key does not open
};

Said failure(const std::string& message, const std::string& filling = {}) {
    return {"Fail", message, false, false, filling};
}

// Runs `work` on the vault queue, then `answer` with what it gave on the main queue, unless the flow
// is gone or was opened again meanwhile.
void run(const std::shared_ptr<State>& state, std::function<Outcome()> work,
         std::function<void(State&, Outcome&)> answer) {
    ++state->pending;
    const std::weak_ptr<State> weak = state;
    const auto opening = state->opening;
    const auto outcome = std::make_shared<Outcome>();
    vaultqueue::run([outcome, work = std::move(work)] { *outcome = work(); },
                    [weak, opening, answer = std::move(answer), outcome] {
                        const auto state = weak.lock();
                        if (!state) return;
                        --state->pending;
                        if (state->opening != opening) return;
                        if (outcome->model) state->model = outcome->model;
                        answer(*state, *outcome);
                    });
}

std::vector<HideNotice> localized(const std::vector<Said>& said) {
    std::vector<HideNotice> notices;
    for (const auto& each : said) notices.push_back(each.local());
    return notices;
}

std::optional<HideNotice> first(const Outcome& outcome) {
    if (outcome.said.empty()) return std::nullopt;
    return outcome.said.front().local();
}

// The list of `kind` read afresh for a step into `outcome`; false, said, when it does not open (a
// step then changes nothing).
bool readList(HideKind kind, Outcome& outcome) {
    auto model = std::make_shared<HideModel>(kind);
    const auto [opened, message] = model->reloadData();
    if (opened) {
        outcome.model = std::move(model);
    } else if (HideService::refusedStep(message)) {
        outcome.said.push_back(failure(message));
    } else {
        outcome.said.push_back({"Fail", "The hidden items could not be opened, so nothing was changed.", true});
    }
    return opened;
}

// With the list open: what a crash left is settled and unlisted stored copies are listed again.
void settle(HideModel& model, std::vector<Said>& said) {
    if (!model.notice.empty()) said.push_back({"Hide", model.notice});
    const auto report = HideService::checkVault(model.plistDictonary);
    const auto relisted = HideService::relistCopies(model.plistDictonary, report.unlistedCopies);
    if (!report.keptApart.empty()) {
        std::string where;
        for (const auto& copy : report.keptApart) where += (where.empty() ? "" : ", ") + copy.storedPath;
        said.push_back({"Hide",
                        "Encrypted copies in the vault that this passcode does not open, or older copies of listed "
                        "files, are kept as they are and not listed: %@",
                        true, false, where});
    }
    if (relisted + report.repaired.size() == 0) return;
    model.reloadData();
    if (relisted > 0)
        said.push_back({"Hide", "%@ hidden file(s) that the list did not name were listed again.", true, false,
                        std::to_string(relisted)});
    if (!report.repaired.empty())
        said.push_back({"Hide", "%@ file(s) that an interrupted step had left unfinished were put in order.", true,
                        false, std::to_string(report.repaired.size())});
}

// The outcome of a list that opened, once settled.
Outcome settledOpen(std::shared_ptr<HideModel> model, Outcome outcome) {
    settle(*model, outcome.said);
    outcome.model = std::move(model);
    outcome.opened = true;
    return outcome;
}

Outcome openList(HideKind kind) {
    Outcome outcome;
    // Neither list file stands: a new vault, or one whose lists were lost, which the stored copies fill again.
    if (!HideService::hadHidePlist() && !platform::FileManager::fileExists(HideService::hideBackupPath())) {
        if (const auto made = HideService::createHidePlist(); HideService::refusedStep(made.message)) {
            outcome.said.push_back(failure(made.message));
            return outcome;
        } else if (!made.ok) {
            outcome.said.push_back({made.message, "", false, true});
        }
    }
    auto model = std::make_shared<HideModel>(kind);
    const auto [opened, message] = model->reloadData();
    if (!opened) {
        if (model->problem != ListProblem::none) {
            outcome.question = message;
            outcome.problem = model->problem;
        } else {
            outcome.said.push_back(failure(message));
        }
        return outcome;
    }
    return settledOpen(std::move(model), std::move(outcome));
}

Outcome acceptList(HideKind kind, ListProblem problem) {
    Outcome outcome;
    const bool rebuild = problem == ListProblem::damaged;
    if (rebuild) {
        if (const auto made = HideService::rebuildList(); !made.ok) {
            outcome.said.push_back(failure(made.message));
            return outcome;
        }
    }
    auto model = std::make_shared<HideModel>(kind);
    const auto [opened, message] = rebuild ? model->reloadData() : model->acceptOlderList();
    if (!opened) {
        outcome.said.push_back(failure(message));
        return outcome;
    }
    return settledOpen(std::move(model), std::move(outcome));
}

// The entry of the freshly read list that the screen showed as `shown`: its key, unless the list
// was renumbered since, then its path.
HideInfoRef current(const HideModel& model, const HideInfo& shown) {
    const auto& infos = model.infos;
    const auto same = std::find_if(infos.begin(), infos.end(), [&](const HideInfoRef& info) {
        return info->finder == shown.finder && info->originalPath == shown.originalPath;
    });
    if (same != infos.end()) return *same;
    const auto moved = std::find_if(infos.begin(), infos.end(),
                                    [&](const HideInfoRef& info) { return info->originalPath == shown.originalPath; });
    return moved == infos.end() ? nullptr : *moved;
}

const char* gone = "The file is no longer in the list.";

// Adds the file at `path` to the list of `kind`; with `passcode`, takes back a file of ours sealed
// under another vault's key.
Outcome addStep(HideKind kind, const std::string& path, const platform::SecretText* passcode) {
    Outcome outcome;
    if (!readList(kind, outcome)) return outcome;
    if (!HideService::checkFile(path, outcome.model->plistDictonary))
        return outcome.said.push_back({"Fail", "The file has hidden or encrypted.", true}), outcome;
    const HideInfo record(0, HideType::file, platform::path::lastComponent(platform::path::deletingExtension(path)),
                          path, kind == HideKind::Encrypt ? path : std::string(), kind, "", 0, true, -1);
    auto& dict = outcome.model->plistDictonary;
    const auto result = passcode ? HideService::takeBack(dict, record, *passcode) : HideService::addFile(dict, record);
    // Read back either way: an entry whose file step failed is not on the list. The engine records a
    // file and protects it as one step, so no entry is left naming a file that was never protected,
    // which a later Show would try to open from a copy that does not exist.
    outcome.model->reloadData();
    if (!passcode && result.needsOwnPasscode)
        outcome.asksFilePasscode = true;
    else if (!result.ok)
        outcome.said.push_back(failure(result.message, result.filling));
    return outcome;
}

}  // namespace

HiddenItemsFlow::HiddenItemsFlow() : state_(std::make_shared<State>()) {}

const std::optional<HideNotice>& HiddenItemsFlow::question() const { return state_->question; }
bool HiddenItemsFlow::loaded() const { return state_->loaded; }
const std::shared_ptr<HideModel>& HiddenItemsFlow::model() const { return state_->model; }
HideKind HiddenItemsFlow::kind() const { return state_->kind; }
bool HiddenItemsFlow::busy() const { return state_->pending > 0; }

void HiddenItemsFlow::open(HideKind kind, Opened done) {
    auto& state = *state_;
    ++state.opening;
    // The entries shown stay until the list is read again, unless they are of the other kind.
    if (kind != state.kind) state.model = std::make_shared<HideModel>(kind);
    state.kind = kind;
    state.loaded = false;
    state.question.reset();
    state.problem = ListProblem::none;
    run(state_, [kind] { return openList(kind); }, [done = std::move(done)](State& state, Outcome& outcome) {
        state.loaded = outcome.opened;
        if (!outcome.opened) state.model = std::make_shared<HideModel>(state.kind);
        state.problem = outcome.problem;
        if (outcome.question)
            state.question = HideNotice{hidetext::local("Hide"), SwitchLanguageService::getLocalString(*outcome.question)};
        done(localized(outcome.said));
    });
}

void HiddenItemsFlow::accept(Opened done) {
    if (!state_->question) return done({});
    state_->question.reset();
    run(state_, [kind = state_->kind, problem = state_->problem] { return acceptList(kind, problem); },
        [done = std::move(done)](State& state, Outcome& outcome) {
            state.loaded = outcome.opened;
            state.problem = ListProblem::none;
            done(localized(outcome.said));
        });
}

std::optional<HideNotice> HiddenItemsFlow::pick(const std::string& path) {
    const auto values = platform::FileManager::resourceValues(path);
    if (values && (values->isDirectory || values->isPackage))
        return HideNotice{hidetext::local("Error"), hidetext::local("Cann't Hide Or Encrypt Folder.")};
    return std::nullopt;
}

void HiddenItemsFlow::add(const std::string& path, Answer done) {
    const std::weak_ptr<State> weak = state_;
    const auto kind = state_->kind;
    run(state_, [kind, path] { return addStep(kind, path, nullptr); },
        [weak, kind, path, done = std::move(done)](State&, Outcome& outcome) {
            if (!outcome.asksFilePasscode) return done(first(outcome));
            // The vault's key does not open it: its own passcode, asked here, may.
            const auto passcode = askFilePasscode(path);
            const auto held = weak.lock();
            if (!passcode || !held) return done(std::nullopt);
            run(held,
                [kind, path, secret = std::make_shared<platform::SecretText>(*passcode)] {
                    auto outcome = addStep(kind, path, secret.get());
                    secret->clear();
                    return outcome;
                },
                [done](State&, Outcome& taken) { done(first(taken)); });
        });
}

void HiddenItemsFlow::setShown(const HideInfoRef& entry, bool on, Answer done) {
    run(state_,
        [kind = state_->kind, shown = *entry, on] {
            Outcome outcome;
            if (!readList(kind, outcome)) return outcome;
            const auto info = current(*outcome.model, shown);
            if (!info) return outcome.said.push_back({"Error", gone, true}), outcome;
            info->showOrHide = on;
            const auto result = HideService::updateHideShowStatus(outcome.model->plistDictonary, *info);
            outcome.model->reloadData();
            if (!result.ok) outcome.said.push_back(failure(result.message, result.filling));
            return outcome;
        },
        [done = std::move(done)](State&, Outcome& outcome) { done(first(outcome)); });
}

void HiddenItemsFlow::reset(Answer done) {
    std::vector<HideInfo> ticked;
    for (const auto& group : state_->model->typeInfos)
        for (const auto& info : group->hideInfo)
            if (info->state == 1 &&
                std::none_of(ticked.begin(), ticked.end(), [&](const HideInfo& t) { return t == *info; }))
                ticked.push_back(*info);
    run(state_,
        [kind = state_->kind, ticked = std::move(ticked)] {
            Outcome outcome;
            if (!readList(kind, outcome)) return outcome;
            if (ticked.empty()) return outcome;
            std::vector<HideInfoRef> entries;
            for (const auto& shown : ticked)
                if (const auto info = current(*outcome.model, shown)) entries.push_back(info);
            const auto result = HideService::deleteFilesOnPlist(outcome.model->plistDictonary, entries);
            outcome.model->reloadData();
            if (!result.ok) outcome.said.push_back({"Error", result.message, false, false, result.filling});
            return outcome;
        },
        [done = std::move(done)](State&, Outcome& outcome) { done(first(outcome)); });
}

}  // namespace sweepora
