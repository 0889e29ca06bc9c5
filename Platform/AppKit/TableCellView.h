#pragma once
#include <any>
#include <memory>

#include "Platform/AppKit/View.h"

namespace platform {

class ImageView;
class TextField;

// The usual cell of a view-based table: a text field and an image view as outlets.
class TableCellView : public View {
public:
    using View::View;
    static std::shared_ptr<TableCellView> make(Rect frame = {}) { return std::make_shared<TableCellView>(frame); }

    std::shared_ptr<TextField> textField() const { return textField_.lock(); }
    void setTextField(const std::shared_ptr<TextField>& field) { textField_ = field; }
    std::shared_ptr<ImageView> imageView() const { return imageView_.lock(); }
    void setImageView(const std::shared_ptr<ImageView>& view) { imageView_ = view; }
    std::any objectValue;

private:
    std::weak_ptr<TextField> textField_;
    std::weak_ptr<ImageView> imageView_;
};

}  // namespace platform
