#pragma once

namespace sweepora {

// A page that sets every text it shows again after a language change.
class SwitchLanguageProtocol {
public:
    virtual ~SwitchLanguageProtocol() = default;
    virtual void SwitchLanguage() = 0;
};

}  // namespace sweepora
