#pragma once
#include <memory>
#include <string>
#include <vector>

#include "App/Model/CategoryInfo.h"
#include "tests/App/Alternate/Clean/CleanScreensFixture.h"

namespace sweepora {

class CheckBtn;
class VelmoraResultViewController;

namespace test {

// The skin's clean page in its container, a feature scanned from its own scan screen with every
// junk root under the fixture home, and the result screen its View opens, as a person gets there.
// Questions are answered by `answers`, then `answer`; reveals are recorded, not run.
class ResultScreenFixture : public CleanScreensFixture {
protected:
    ResultScreenFixture();
    ~ResultScreenFixture() override;

    // Scans feature `finder` with every category ticked and opens its result screen; false when
    // either did not come.
    bool open(int finder);
    std::string put(const std::string& path, std::size_t bytes, char fill = 'x') const;
    std::vector<CategoryInfo>& categories();

    // The box of the outline row that shows `path`, its group opened when it has one.
    std::shared_ptr<CheckBtn> rowBox(const std::string& path);
    // The box of category row `row`.
    std::shared_ptr<CheckBtn> categoryBox(int row);
    void click(const std::shared_ptr<CheckBtn>& box);
    // Clean, confirmed, until the clean has ended.
    bool cleanAndWait();

    // The window in Light and Dark, and in Japanese, as "<name>-Light.png", "-Dark.png", "-ja.png".
    void shootResult(const std::string& name);

    std::shared_ptr<VelmoraScanScreen> scan;
    std::shared_ptr<VelmoraResultViewController> result;
    std::vector<std::string> asked;
    long answer = 0;            // the button each question gets: 0 Confirm, 1 Cancel
    std::vector<long> answers;  // the buttons the next questions get, in order, before `answer`
    std::vector<std::string> revealed;
};

}  // namespace test
}  // namespace sweepora
