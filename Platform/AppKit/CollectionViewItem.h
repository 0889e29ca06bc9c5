/*
 * Adds to a view controller a selected flag, a reuse identifier, a free-form represented object
 * and links to two views. Here setSelected() just records the flag; it is virtual, so a subclass
 * can also change how the item looks.
 */
#pragma once
#include <any>
#include <memory>

#include "Platform/AppKit/ViewController.h"

namespace platform {

class ImageView;
class TextField;

// The controller of one collection item's view.
class CollectionViewItem : public ViewController {
public:
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected) { selected_ = selected; }
    std::shared_ptr<TextField> textField() const { return textField_.lock(); }
    void setTextField(const std::shared_ptr<TextField>& field) { textField_ = field; }
    std::shared_ptr<ImageView> imageView() const { return imageView_.lock(); }
    void setImageView(const std::shared_ptr<ImageView>& view) { imageView_ = view; }
    std::any representedObject;
    std::string reuseIdentifier;

private:
    bool selected_ = false;
    // Held weakly, so textField() returns null once nothing else owns the field.
    std::weak_ptr<TextField> textField_;
    std::weak_ptr<ImageView> imageView_;
};

}  // namespace platform
