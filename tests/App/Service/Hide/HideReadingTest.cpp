#include "App/Service/Hide/HideService.h"

#include <gtest/gtest.h>

#include "tests/App/Service/Hide/VaultFixture.h"

namespace {

using platform::PlistValue;
using sweepora::HideInfo;
using sweepora::HideKind;
using sweepora::HideModel;
using sweepora::HideService;
using sweepora::HideType;

PlistValue entry(const char* type, const char* title, const char* label, PlistValue finderInDB = "0") {
    return PlistValue::Dictionary{{"type", type},   {"title", title}, {"originalPath", std::string("/f/") + title},
                                  {"encryptPath", "/v/1"}, {"label", label}, {"state", 0},
                                  {"isShow", true}, {"finderInDB", finderInDB}};
}

PlistValue list(PlistValue::Dictionary hide, PlistValue::Array hideLabels = {}, PlistValue::Dictionary encrypt = {}) {
    return PlistValue::Dictionary{{"Hide", std::move(hide)},
                                  {"Encrypt", std::move(encrypt)},
                                  {"HideLabel", std::move(hideLabels)},
                                  {"EncryptLabel", PlistValue::Array{}}};
}

TEST(HideReading, RecordsComeInKeyNumberOrderWithDefaultsForOddValues) {
    auto odd = PlistValue::Dictionary{{"title", "odd"}};  // no type, state, isShow, finderInDB
    const auto dict = list({{"10", entry("video", "ten", "", 10)},
                            {"2", entry("music", "two", "", "2")},
                            {"3", odd},
                            {"x", entry("nonsense", "letter", "")},
                            {" 4", entry("file", "blank", "", "no number")},
                            {"5", PlistValue("not an entry")}});
    const auto infos = HideService::getHideInfo(dict);
    ASSERT_EQ(infos.size(), 5u);
    EXPECT_EQ(infos[0]->title, "two");
    EXPECT_EQ(infos[0]->finder, 2);
    EXPECT_EQ(infos[0]->type, HideType::music);
    EXPECT_EQ(infos[1]->title, "odd");
    EXPECT_EQ(infos[1]->type, HideType::file);
    EXPECT_TRUE(infos[1]->showOrHide);
    EXPECT_EQ(infos[1]->state, 0);
    EXPECT_EQ(infos[1]->finderInDB, 0);
    EXPECT_EQ(infos[2]->finder, 10);
    EXPECT_EQ(infos[2]->finderInDB, 10);
    EXPECT_EQ(infos[2]->type, HideType::video);
    for (std::size_t i = 3; i < 5; ++i) {
        EXPECT_EQ(infos[i]->finder, 0) << infos[i]->title;
        EXPECT_EQ(infos[i]->type, HideType::file) << infos[i]->title;
    }
    for (const auto& info : infos) EXPECT_EQ(info->kind, HideKind::Hide);
    EXPECT_TRUE(HideService::getEncryptInfo(dict).empty());
}

TEST(HideReading, GroupsFollowStoredLabelsAndTheThreeTypes) {
    const auto dict = list({{"0", entry("music", "a", "Home")},
                            {"1", entry("music", "b", "")},
                            {"2", entry("video", "c", "Work")},
                            {"3", entry("video", "d", "Home")}},
                           {"Work", "Home"});
    const auto infos = HideService::getHideInfo(dict);
    const auto [labels, types] = HideService::filter(dict, infos, HideKind::Hide);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->label, "Work");
    EXPECT_EQ(labels[0]->finder, 0);
    ASSERT_EQ(labels[0]->hideInfo.size(), 1u);
    EXPECT_EQ(labels[1]->label, "Home");
    ASSERT_EQ(labels[1]->hideInfo.size(), 2u);
    EXPECT_EQ(labels[1]->hideInfo[0]->title, "a");
    EXPECT_EQ(labels[1]->hideInfo[1]->title, "d");
    ASSERT_EQ(types.size(), 3u);
    EXPECT_TRUE(types[0]->hideInfo.empty());
    EXPECT_EQ(types[1]->hideInfo.size(), 2u);
    EXPECT_EQ(types[2]->type, HideType::video);
    types[1]->hideInfo[0]->state = 1;
    EXPECT_EQ(infos[0]->state, 1) << "groups hold the very records";
}

TEST(HideReading, EntriesAreEqualByKindAndIndexTogether) {
    const HideInfo a(3, HideType::file, "a", "/a", "/v/1", HideKind::Hide, "", 0, true, 3);
    const HideInfo sameKey(3, HideType::video, "b", "/b", "/v/2", HideKind::Hide, "x", 1, false, 9);
    const HideInfo otherKind(3, HideType::file, "a", "/a", "/a", HideKind::Encrypt, "", 0, true, 3);
    const HideInfo otherKey(4, HideType::file, "a", "/a", "/v/1", HideKind::Hide, "", 0, true, 3);
    EXPECT_EQ(a, sameKey);
    EXPECT_NE(a, otherKind);
    EXPECT_NE(a, otherKey);
}

TEST(HideLabels, AddedExactlyAsTypedRefusingOnlyTheSameText) {
    vaulttest::VaultWorld world;
    ASSERT_TRUE(HideService::createHidePlist().ok);
    HideModel model(HideKind::Hide);
    ASSERT_TRUE(model.reloadData().first);
    for (const char* label : {"Zeta", "zeta", " Zeta ", "", "Alpha"})
        EXPECT_TRUE(HideService::addLabelToHideLabel(model.plistDictonary, label).ok) << label;
    const auto again = HideService::addLabelToHideLabel(model.plistDictonary, "Zeta");
    EXPECT_EQ(again.message, "had same the hide label on plist");
    EXPECT_TRUE(HideService::addEncryptToHideLabel(model.plistDictonary, "Zeta").ok) << "the kinds are separate";

    ASSERT_TRUE(model.reloadData().first);
    const std::vector<std::string> expected{"Zeta", "zeta", " Zeta ", "", "Alpha"};
    EXPECT_EQ(HideService::getHideLabelInfo(model.plistDictonary), expected);
    EXPECT_EQ(HideService::getEncrpytLabelInfo(model.plistDictonary), std::vector<std::string>{"Zeta"});
}

TEST(HideLabels, AMissingLabelArrayIsAnErrorAndOddElementsKeepTheirPlace) {
    PlistValue dict = PlistValue::Dictionary{{"HideLabel", PlistValue::Array{"a", 5, "c"}}};
    EXPECT_EQ(HideService::addEncryptToHideLabel(dict, "x").message, "get encrypt type array error");
    EXPECT_EQ(HideService::getEncrpytLabelInfo(dict), std::vector<std::string>{});
    EXPECT_EQ(HideService::getHideLabelInfo(dict), (std::vector<std::string>{"a", "", "c"}));
}

}  // namespace
