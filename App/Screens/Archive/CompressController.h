#pragma once
#include <memory>
#include <optional>
#include <string>

namespace sweepora {

// What a compress sheet asks of its view. Texts are shown as given.
class CompressViewProtocol {
public:
    virtual ~CompressViewProtocol() = default;
    // While packing, the button is off.
    virtual void setBusy(bool busy) = 0;
    virtual void alert(const std::string& title, const std::string& text) = 0;
    virtual void closeWindow() = 0;
};

// The compress window's behaviour, shared by the skins: packs its own item (taken when the sheet
// is made, so that of two windows each packs what it was opened for) into a new RAR archive beside
// it, never into an existing one, which would have the item added and its own entries of the same
// names replaced. The writer runs off the main thread; the window tells where the archive was
// written and closes, or stays with an alert telling why it was not, as a packing that failed
// unseen would leave the person believing the item archived.
class CompressController {
public:
    CompressController(CompressViewProtocol& view, std::optional<std::string> item);
    ~CompressController();

    // The button: nothing without an item or while packing.
    void createRAR(const std::string& password);

    const std::optional<std::string>& item() const { return item_; }
    bool isPacking() const { return packing_; }

private:
    CompressViewProtocol& view_;
    const std::optional<std::string> item_;
    bool packing_ = false;
    std::shared_ptr<CompressController*> self_;
};

}  // namespace sweepora
