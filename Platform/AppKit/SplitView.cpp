/*
 * Lays panes in a row along one axis with a divider's thickness between neighbours. Operations
 * that resize panes work out one length per subview, in order, and give the list to placePanes,
 * which sets the frames, tells the delegate and asks for a redraw. The frames hold the current
 * layout, and lengths are read back from them each time. Divider moves, toggles and hiding first
 * stop a running toggle, whose next step would overwrite their result.
 */
#include "Platform/AppKit/SplitView.h"

#include <algorithm>
#include <numeric>

#include "Platform/AppKit/GraphicsContext.h"

namespace platform {

double SplitView::dividerThickness() const { return dividerStyle == DividerStyle::thick ? 9 : dividerStyle == DividerStyle::paneSplitter ? 10 : 1; }

// `lengths` must have an entry for each subview, as it is indexed by pane. Negative lengths count
// as 0, and a pane of length 0 is still followed by its divider gap.
void SplitView::placePanes(const std::vector<double>& lengths) {
    const auto& panes = subviews();
    const double thickness = dividerThickness();
    double offset = 0;
    for (std::size_t i = 0; i < panes.size(); ++i) {
        const double len = std::max(0.0, lengths[i]);
        panes[i]->setFrame(isVertical ? Rect{offset, 0, len, bounds().height()} : Rect{0, offset, bounds().width(), len});
        offset += len + thickness;
    }
    // Told only after all frames are set, so the delegate sees the finished layout.
    if (const auto d = delegate()) d->splitViewDidResizeSubviews(*this);
    setNeedsDisplay();
}

void SplitView::adjustSubviews() {
    const auto& panes = subviews();
    if (panes.empty()) return;
    // The room left for panes: three panes in 602 points with 1 point dividers share 600.
    const double total = (isVertical ? bounds().width() : bounds().height()) -
                         dividerThickness() * static_cast<double>(panes.size() - 1);
    std::vector<double> lengths;
    for (const auto& p : panes) lengths.push_back(length(*p));
    const double current = std::accumulate(lengths.begin(), lengths.end(), 0.0);
    // Keeps the proportions: 100 and 300 become 200 and 600 when the total is 800. If all lengths
    // are 0 there is no proportion to keep, so the panes share equally.
    for (auto& len : lengths) len = current > 0 ? len / current * total : total / static_cast<double>(panes.size());
    placePanes(lengths);
}

namespace {
constexpr double defaultHoldingPriority = 250;
}

void SplitView::setHoldingPriority(double priority, std::size_t paneIndex) {
    // Panes skipped while growing get the default, the same answer holdingPriority gives past the
    // end of the list.
    if (holdingPriorities_.size() <= paneIndex) holdingPriorities_.resize(paneIndex + 1, defaultHoldingPriority);
    holdingPriorities_[paneIndex] = priority;
}

double SplitView::holdingPriority(std::size_t paneIndex) const {
    return paneIndex < holdingPriorities_.size() ? holdingPriorities_[paneIndex] : defaultHoldingPriority;
}

// The argument is not needed: the new total comes from the bounds and the former lengths from the
// pane frames.
void SplitView::resizeSubviews(Size) {
    const auto& panes = subviews();
    if (panes.empty()) return;
    auto lengths = paneLengths();
    const double total =
        (isVertical ? bounds().width() : bounds().height()) - dividerThickness() * static_cast<double>(panes.size() - 1);
    // Panes with the lowest priority absorb the whole change, in proportion to their lengths, and
    // the others keep theirs. Example: with lengths 200 and 400, the second lowest, and a new
    // total of 700, held is 200 and the second pane becomes 400 * 500 / 400 = 500. With equal
    // priorities all panes scale.
    double lowest = holdingPriority(0);
    for (std::size_t i = 1; i < panes.size(); ++i) lowest = std::min(lowest, holdingPriority(i));
    double yielding = 0, held = 0;
    for (std::size_t i = 0; i < panes.size(); ++i) (holdingPriority(i) == lowest ? yielding : held) += lengths[i];
    // Held panes give way too once the yielding ones have nothing left to give.
    if (yielding <= 0 || total - held < 0) return adjustSubviews();
    // Here yielding is above 0 and total - held is not negative, so the division is defined and no
    // length drops below 0.
    for (std::size_t i = 0; i < panes.size(); ++i)
        if (holdingPriority(i) == lowest) lengths[i] = lengths[i] * (total - held) / yielding;
    placePanes(lengths);
}

double SplitView::positionOfDivider(int index) const {
    const auto& panes = subviews();
    // Divider i lies between panes i and i + 1, so the last pane has none after it; other indexes
    // answer 0.
    if (index < 0 || static_cast<std::size_t>(index + 1) >= panes.size()) return 0;
    const auto& pane = panes[static_cast<std::size_t>(index)];
    return (isVertical ? pane->frame().minX() : pane->frame().minY()) + length(*pane);
}

Rect SplitView::dividerRect(int index) const {
    const double at = positionOfDivider(index);
    return isVertical ? Rect{at, 0, dividerThickness(), bounds().height()} : Rect{0, at, bounds().width(), dividerThickness()};
}

void SplitView::setPosition(double position, int index) {
    const auto& panes = subviews();
    if (index < 0 || static_cast<std::size_t>(index + 1) >= panes.size()) return;
    stopToggling();
    if (const auto d = delegate()) {
        // The delegate's minimum can only raise the position and its maximum only lower it. The
        // maximum is applied second, so it wins if the two conflict.
        position = std::max(position, d->constrainMinCoordinate(*this, position, index));
        position = std::min(position, d->constrainMaxCoordinate(*this, position, index));
    }
    const auto i = static_cast<std::size_t>(index);
    const double start = isVertical ? panes[i]->frame().minX() : panes[i]->frame().minY();
    const auto& next = *panes[i + 1];
    const double pairEnd = (isVertical ? next.frame().minX() : next.frame().minY()) + length(next);
    // Only the two panes beside the divider change, and their outer edges stay put; clamping after
    // the delegate keeps its limits from breaking that. Example: panes at 0 to 100 and 101 to 301
    // with a 1 point divider, moved to 150, become 150 and 150 long.
    position = std::clamp(position, start, pairEnd - dividerThickness());
    std::vector<double> lengths;
    for (const auto& p : panes) lengths.push_back(length(*p));
    lengths[i] = position - start;
    lengths[i + 1] = pairEnd - position - dividerThickness();
    placePanes(lengths);
}

std::vector<double> SplitView::paneLengths() const {
    std::vector<double> lengths;
    for (const auto& p : subviews()) lengths.push_back(length(*p));
    return lengths;
}

// Gives one pane the wanted length and balances the others so that the sum stays the same. The
// pane across the divider is used first, then the rest in order. Example: 200, 300, 300 with pane
// 0 wanted at 600 owes 400; pane 1 gives its 300 and pane 2 the last 100, leaving 600, 0, 200.
std::vector<double> SplitView::lengthsWith(std::size_t index, int dividerIndex, double wanted) const {
    auto lengths = paneLengths();
    const double total = std::accumulate(lengths.begin(), lengths.end(), 0.0);
    wanted = std::clamp(wanted, 0.0, total);
    // Positive: the others give that much; negative: they take it.
    double owed = wanted - lengths[index];
    lengths[index] = wanted;
    const auto divider = static_cast<std::size_t>(std::max(dividerIndex, 0));
    std::vector<std::size_t> order{index > divider ? divider : divider + 1};
    for (std::size_t i = 0; i < lengths.size(); ++i)
        if (i != index && i != order.front()) order.push_back(i);
    for (const auto i : order) {
        // A divider index past the last pane puts an entry in `order` that matches no pane; it is
        // skipped.
        if (i >= lengths.size() || i == index) continue;
        // When giving, a pane can lose no more than it has, and the next one pays the rest. When
        // taking, the first pane in the order receives everything.
        const double given = owed > 0 ? std::min(owed, lengths[i]) : owed;
        lengths[i] -= given;
        owed -= given;
        if (owed == 0) break;
    }
    return lengths;
}

// Closes an open pane or opens it to `lastLength`, which the caller keeps between calls and which
// is overwritten only on collapsing. A pane that is not a subview, or a duration of 0 or less,
// runs the completion before returning.
void SplitView::togglePane(const std::shared_ptr<View>& pane, int dividerIndex, double& lastLength, double duration,
                           std::function<void()> completion) {
    const auto& panes = subviews();
    const auto found = std::find(panes.begin(), panes.end(), pane);
    if (found == panes.end()) {
        if (completion) completion();
        return;
    }
    stopToggling();
    const auto index = static_cast<std::size_t>(found - panes.begin());
    const double now = length(*pane);
    const auto from = paneLengths();
    const double open = std::min(lastLength, std::accumulate(from.begin(), from.end(), 0.0));
    // A pane short of its open length opens fully: stopped at 80 of 200 it goes to 200, while at
    // 200 it closes. A closed pane never counts as collapsing, so its 0 does not replace the
    // remembered length.
    const bool collapsing = now > 0 && now >= open;
    const double wanted = collapsing ? 0 : open;
    if (collapsing) lastLength = now;
    const auto to = lengthsWith(index, dividerIndex, wanted);
    if (duration <= 0) {
        placePanes(to);
        if (completion) completion();
        return;
    }
    // The callback holds copies of both lists, so each step interpolates between fixed ends and
    // not from frames it has moved itself. The weak pointer keeps the animation from holding the
    // split view alive.
    toggling_ = TimedProgress::start(
        duration,
        [weak = std::weak_ptr<SplitView>(sharedAs<SplitView>()), from, to](double progress) {
            const auto self = weak.lock();
            if (!self) return false;
            std::vector<double> lengths;
            for (std::size_t i = 0; i < from.size() && i < to.size(); ++i)
                lengths.push_back(from[i] + (to[i] - from[i]) * progress);
            // If panes were added or removed meanwhile, the lists no longer match the subviews and
            // the step places nothing.
            if (lengths.size() == self->subviews().size()) self->placePanes(lengths);
            return true;
        },
        std::move(completion));
}

void SplitView::stopToggling() {
    if (toggling_) toggling_->cancel();
    toggling_.reset();
}

void SplitView::setPaneHidden(const std::shared_ptr<View>& pane, int dividerIndex, bool hidden) {
    const auto& panes = subviews();
    const auto found = std::find(panes.begin(), panes.end(), pane);
    if (found == panes.end()) return;
    stopToggling();
    pane->setHidden(hidden);
    // Hiding hands the pane's length to the others at once, without animation; showing only clears
    // the flag and leaves lengths as they are.
    if (hidden) placePanes(lengthsWith(static_cast<std::size_t>(found - panes.begin()), dividerIndex, 0));
}

void SplitView::draw(const Rect&) {
    for (int i = 0; i + 1 < static_cast<int>(subviews().size()); ++i)
        if (dividerThickness() > 0) drawDivider(dividerRect(i));
}

void SplitView::drawDivider(const Rect& rect) {
    if (auto* context = GraphicsContext::current()) context->fillRect(rect, dividerColor.value_or(Color::separatorColor()));
}

void SplitView::mouseDown(const Event& event) {
    const Point p = convertPointFrom(event.locationInWindow, nullptr);
    // Example: a 1 point divider at 100 is grabbed from 97 to 104. Where two grab areas overlap,
    // the lower index wins.
    for (int i = 0; i + 1 < static_cast<int>(subviews().size()); ++i) {
        // A thin divider is still grabbed a few points either side.
        const Rect grab = dividerRect(i).insetBy(isVertical ? -3 : 0, isVertical ? 0 : -3);
        if (grab.contains(p)) {
            dragging_ = i;
            return;
        }
    }
    View::mouseDown(event);
}

void SplitView::mouseDragged(const Event& event) {
    // A negative index means no divider is held, so the base class gets the drag.
    if (dragging_ < 0) return View::mouseDragged(event);
    setPosition(along(convertPointFrom(event.locationInWindow, nullptr)), dragging_);
}

}  // namespace platform
