#pragma once
#include <map>
#include <string>

namespace roadtest {

// The application's texts in one language, from the source tree's text table: what a person
// reads on the screen for each English text.
class Texts {
public:
    // "en", "ja", "fr", "es", "de" or "zh-Hant".
    explicit Texts(const std::string& language);
    // The shown text of `english`; the English text itself where the table has none.
    std::string operator()(const std::string& english) const;

private:
    std::map<std::string, std::string> shown_;
};

}  // namespace roadtest
