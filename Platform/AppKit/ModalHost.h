#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/URL.h"

namespace platform {

class Alert;
class Menu;
class OpenPanel;

// Answers modal questions: alerts, open panels and pop-up menus. Tests queue scripted answers;
// the Qt backend may install a handler that asks the user. With neither, an alert answers its
// Escape button (else abort), a panel cancels and a menu chooses nothing, and the question is
// logged, so nothing ever blocks without a user.
class ModalHost {
public:
    struct Answer {
        std::optional<long> response;   // a modal response (alertFirstButtonReturn + i, OK, cancel)
        std::optional<std::string> key;  // a key pressed in an alert: the button with that equivalent
        std::vector<URL> urls;           // chosen in an open panel (with response OK)
        std::optional<std::size_t> menuIndex;
        std::string secureText;  // typed into an alert's secure field
    };
    struct Request {
        const Alert* alert = nullptr;
        const OpenPanel* panel = nullptr;
        const Menu* menu = nullptr;
    };
    using Handler = std::function<std::optional<Answer>(const Request&)>;

    static ModalHost& shared();

    void script(Answer answer) { scripted_.push_back(std::move(answer)); }
    void pressButton(std::size_t index);
    // Types `text` into the alert's secure field, then presses the button.
    void typeAndPressButton(std::string text, std::size_t index);
    void pressKey(std::string key);
    void chooseURLs(std::vector<URL> urls);
    void cancel();
    void chooseMenuItem(std::size_t index);
    std::size_t pendingAnswers() const { return scripted_.size(); }

    void setHandler(Handler handler) { handler_ = std::move(handler); }
    // What was asked, in order: an alert's message text, "OpenPanel" or a menu's title.
    const std::vector<std::string>& questions() const { return questions_; }
    // Each alert's informative text, in the order of the alerts.
    const std::vector<std::string>& details() const { return details_; }
    void reset();

    long runAlert(Alert& alert);
    long runOpenPanel(OpenPanel& panel);
    std::optional<std::size_t> runMenu(const Menu& menu);

private:
    std::optional<Answer> next(const Request& request);

    std::deque<Answer> scripted_;
    Handler handler_;
    std::vector<std::string> questions_;
    std::vector<std::string> details_;
};

}  // namespace platform
