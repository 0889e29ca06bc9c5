/*
 * Answers alerts, open panels and menus without a loop of its own. The helper methods queue
 * scripted answers, each run method records its question and asks next for an answer, and the
 * result is then turned into a response, a list of URLs or an item index. Scripted answers are
 * used up in order, one per question of whatever kind, so a script must follow the order in which
 * the questions arise.
 */
#include "Platform/AppKit/ModalHost.h"

#include "Platform/AppKit/Alert.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/Menu.h"
#include "Platform/AppKit/ModalResponse.h"
#include "Platform/AppKit/OpenPanel.h"
#include "Platform/System/Sealing.h"
#include "Platform/System/SystemLog.h"

namespace platform {

ModalHost& ModalHost::shared() {
    static ModalHost host;
    return host;
}

// Button responses count up from alertFirstButtonReturn: index 0 gives 1000, index 2 gives 1002.
void ModalHost::pressButton(std::size_t index) { script({alertFirstButtonReturn + static_cast<long>(index), {}, {}, {}, {}}); }
void ModalHost::typeAndPressButton(std::string text, std::size_t index) {
    script({alertFirstButtonReturn + static_cast<long>(index), {}, {}, {}, std::move(text)});
}
// No response is set here, since the button a key stands for is known only once runAlert sees the
// alert.
void ModalHost::pressKey(std::string key) { script({std::nullopt, std::move(key), {}, {}, {}}); }
void ModalHost::chooseURLs(std::vector<URL> urls) { script({modalResponseOK, {}, std::move(urls), {}, {}}); }
void ModalHost::cancel() { script({modalResponseCancel, {}, {}, {}, {}}); }
void ModalHost::chooseMenuItem(std::size_t index) { script({std::nullopt, {}, {}, index, {}}); }

void ModalHost::reset() {
    scripted_.clear();
    handler_ = nullptr;
    questions_.clear();
    details_.clear();
}

std::optional<ModalHost::Answer> ModalHost::next(const Request& request) {
    // Scripted answers come before the handler, which is asked only when the queue is empty and
    // may itself return no answer.
    if (!scripted_.empty()) {
        Answer answer = std::move(scripted_.front());
        scripted_.pop_front();
        return answer;
    }
    if (handler_) return handler_(request);
    return std::nullopt;
}

long ModalHost::runAlert(Alert& alert) {
    questions_.push_back(alert.messageText);
    details_.push_back(alert.informativeText);
    const auto& buttons = alert.buttons();
    // Turns a key into a button response. Escape goes by the alert's own escapeIndex, other keys
    // by the first button whose key equivalent is equal; no result means no button takes the key.
    auto byKey = [&](const std::string& key) -> std::optional<long> {
        if (key == "\x1b") {
            const auto escape = alert.escapeIndex();
            return escape ? std::optional<long>(alertFirstButtonReturn + static_cast<long>(*escape)) : std::nullopt;
        }
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]->keyEquivalent() == key) return alertFirstButtonReturn + static_cast<long>(i);
        return std::nullopt;
    };
    if (auto answer = next({&alert, nullptr, nullptr})) {
        // Copied, so that the answer's own bytes (kept by a move of a short text) can be wiped.
        if (alert.hasSecureField()) alert.secureText().assign(answer->secureText);
        Sealing::wipe(answer->secureText);
        // A key takes precedence over a response. If it matches no button, control falls through
        // to the log line and the Escape default below, as if there had been no answer.
        if (answer->key) {
            if (const auto response = byKey(*answer->key)) return *response;
        } else if (answer->response) {
            return *answer->response;
        }
    }
    SWEEPORA_SYSLOG(notice, "Alert \"" + alert.messageText + "\" had no answer");
    return byKey("\x1b").value_or(modalResponseAbort);
}

long ModalHost::runOpenPanel(OpenPanel& panel) {
    questions_.push_back("OpenPanel");
    const auto answer = next({nullptr, &panel, nullptr});
    if (!answer) SWEEPORA_SYSLOG(notice, "Open panel had no answer");
    const long response = answer && answer->response ? *answer->response : modalResponseCancel;
    // Called on cancel too, with an empty list, so that a panel run again doesn't keep its earlier
    // choice.
    panel.setChosenURLs(response == modalResponseOK ? answer->urls : std::vector<URL>{});
    return response;
}

std::optional<std::size_t> ModalHost::runMenu(const Menu& menu) {
    questions_.push_back(menu.title);
    const auto answer = next({nullptr, nullptr, &menu});
    // An index past the last item counts as choosing nothing, so callers can use a returned index
    // on this menu.
    if (!answer || !answer->menuIndex || *answer->menuIndex >= menu.numberOfItems()) return std::nullopt;
    return answer->menuIndex;
}

}  // namespace platform
