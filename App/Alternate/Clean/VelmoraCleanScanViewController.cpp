/*
 * Shows a scan's progress as a row of category tiles and keeps their sizes across a relayout. Each
 * report is stored, drawn in its tile and then passed to the base class, which adds it to the
 * total. Showing the screen again rebuilds the row from the stored reports or from the feature's
 * own sizes.
 */
#include "App/Alternate/Clean/VelmoraCleanScanViewController.h"

#include "App/Model/SettingInfo.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/ByteCount.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

namespace {

std::shared_ptr<platform::TextField> tileText(platform::Rect frame, const std::string& text, const std::string& font,
                                              int lines) {
    auto field = platform::TextField::label(text);
    field->setFrame(frame);
    field->maximumNumberOfLines = lines;
    if (lines > 1) field->lineBreakMode = platform::LineBreakMode::byWordWrapping;
    UIUtil::setTextAttribute(*field, UIInfo::nsMyUI(font), platform::TextAlignment::center);
    field->setWantsLayer(true);
    field->setEnabled(false);
    return field;
}

}  // namespace

ScanFlow::Parameters VelmoraCleanScanViewController::flowParameters() const { return {.pathUnits = 40}; }

// With c as half the panel's width, four tiles start at c-210, c-100, c+10 and c+120, and three at
// c-155, c-45 and c+65: 110 apart and, being 90 wide, even about c. Two tiles have their own wider
// places, c-155 and c+53.
double VelmoraCleanScanViewController::calculateFrame(int64_t bi, int64_t bcount) const {
    const auto panel = categoryCustomView.lock();
    const double c = panel ? panel->bounds().width() / 2 : 0;
    const auto i = static_cast<double>(bi);
    const auto n = static_cast<double>(bcount);
    if (bcount <= 1) return c - 50;
    if (bcount == 2) return bi == 0 ? c - 155 : c + 53;
    if (bcount % 2 == 0) return c + 10 + 110 * (i - n / 2);
    return c - 45 + 110 * (i - (n - 1) / 2);
}

void VelmoraCleanScanViewController::singleDone(int64_t bi, int64_t size) {
    const auto* feature = hostingFeature();
    const auto panel = categoryCustomView.lock();
    if (!feature || !panel || bi < 0 || static_cast<std::size_t>(bi) >= feature->categoryInfo.size()) return;
    // The lookup adds an empty entry for a new category, so it comes after the range check; an
    // empty entry means the tile is still to be made.
    auto& tile = cateArray[bi];
    if (!tile.empty()) {
        if (auto* bytes = dynamic_cast<platform::TextField*>(tile.back().get())) {
            bytes->setStringValue(ByteCount::fileText(size));
            UIUtil::setTextAttribute(*bytes, UIInfo::nsMyUI("scanning_category_font"), platform::TextAlignment::center);
        }
        return;
    }
    const auto& category = feature->categoryInfo[static_cast<std::size_t>(bi)];
    // Downwards from the panel's top lie the image (30), the title (40) and the size (20), 90 in
    // all, which fits the panel's height of 92.
    const double x = calculateFrame(bi, static_cast<int64_t>(feature->categoryInfo.size()));
    const double h = panel->bounds().height();
    auto image = platform::ImageView::make({x, h - 30, 90, 30});
    auto picture = category.image.empty() ? nullptr : platform::Image::named(category.image);
    image->setImage(picture ? picture : platform::Image::named("Cleanup"));
    auto title =
        tileText({x - 5, h - 70, 100, 40}, SwitchLanguageService::getLocalString(SettingInfo::valueOf(category.title)),
                 "scanning_category_font", 2);
    // A title of two lines breaks where its halves balance ("キャッシュ / ファイル"), one of one line
    // keeps to the top.
    UIUtil::wrapTitle(*title, {x - 5, h - 50, 100, 20}, {x - 5, h - 70, 100, 40});
    auto bytes = tileText({x, h - 90, 90, 20}, ByteCount::fileText(size), "scanning_category_size_font", 1);
    bytes->setHidden(!showsSize(category));
    // The size field has to stay last, because later reports find it through tile.back().
    tile = {image, title, bytes};
    for (const auto& view : tile) panel->addSubview(view);
}

void VelmoraCleanScanViewController::showCategories() {
    counting_ = false;
    // The loop walks a copy of the list, since removing a view changes the panel's own.
    if (const auto panel = categoryCustomView.lock())
        for (const auto& view : std::vector(panel->subviews())) {
            view->setHidden(true);
            view->removeFromSuperview();
        }
    cateArray.clear();
    const auto* feature = hostingFeature();
    if (!feature) return;
    const auto look = flow().look();
    const bool scanning = look == ScanFlow::Look::running || look == ScanFlow::Look::stopping;
    // A scan still running keeps what it has reported; the rest show the last scan's sizes.
    for (const auto& category : feature->categoryInfo) {
        const auto reported = reported_.find(category.finder);
        const int64_t size = scanning && reported != reported_.end() ? reported->second
                             : look == ScanFlow::Look::ready         ? 0
                                                                     : category.size;
        // The finder number doubles as the tile's position, so it has to equal the category's
        // index in categoryInfo.
        singleDone(category.finder, size);
    }
}

void VelmoraCleanScanViewController::categoryDone(int64_t index, int64_t size) {
    if (index < 0) return;
    reported_[index] = size;
    singleDone(index, size);
    // Set before the base call, which redraws the total and asks showsBytes() whether to print it.
    counting_ = true;
    VelmoraScanScreen::categoryDone(index, size);
    if (size <= 0) showTotal();  // a category that found nothing still shows the running total
}

}  // namespace sweepora
